/*
 * Keeps one consumer attached to at most one designer. SetDesigner moves the registration of
 * m_event from the old designer to the new one. On linking and on each change, the designer's full
 * colour set is passed to the apply function.
 */
#include "ui/controls/MenuDesignerLink.h"

#include "ui/controls/VekMenuDesigner.h"

TMenuDesignerLink::TMenuDesignerLink(std::span<const TMenuColorField> fields, TApply apply)
    : m_fields(fields), m_apply(std::move(apply))
{
}

TMenuDesignerLink::~TMenuDesignerLink()
{
    Unlink();
}

void TMenuDesignerLink::SetDesigner(TVekMenuDesigner *designer)
{
    if (designer == m_designer)
        return;
    Unlink();
    if (designer == nullptr)
        return;
    m_designer = designer;
    // The handler captures this, so Unlink must deregister it before the link goes; the destructor
    // does so.
    m_event.OnChange = [this](TVekMenuDesigner *sender) {
        if (sender != nullptr)
            m_apply(sender->MenuColors());
    };
    designer->AddChangeEvent(&m_event);
    m_apply(designer->MenuColors());
}

void TMenuDesignerLink::Unlink()
{
    if (m_designer)
        m_designer->DeleteChangeEvent(&m_event);
    m_event.OnChange = nullptr;
    m_designer = nullptr;
}
