"""Drives Zandivo through its accessibility tree as a screen-reader user
would (no window manager, nothing hands out the focus): answers the
no-printer notice, creates and opens an invoice file in the manager, then
lists every control a user works with that carries no name."""
import sys
import time

import pyatspi

WORKED_WITH = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_COMBO_BOX,
    pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_LIST, pyatspi.ROLE_TREE, pyatspi.ROLE_TABLE,
    pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_TREE_TABLE,
    pyatspi.ROLE_LIST_BOX,
}


def application():
    for candidate in pyatspi.Registry.getDesktop(0):
        if candidate is not None and 'zandivo' in (candidate.name or '').lower():
            return candidate
    return None


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def find(node, wanted, depth=0):
    if node is None or depth > 40:
        return None
    try:
        if wanted(node):
            return node
        count = node.childCount
    except Exception:
        return None
    for i in range(min(count, 60)):
        try:
            found = find(node.getChildAtIndex(i), wanted, depth + 1)
        except Exception:
            found = None
        if found:
            return found
    return None


def press(name):
    button = find(application(), lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == name and showing(n))
    if button is None:
        sys.exit(f"no button '{name}' among {windows()}")
    button.queryAction().doAction(0)
    time.sleep(2)


def windows():
    return [w.name for w in application()]


def labelled(node):
    return any(r.getRelationType() == pyatspi.RELATION_LABELLED_BY for r in node.getRelationSet())


def unnamed_controls(node, path, out, depth=0):
    if node is None or depth > 40:
        return
    try:
        role, name = node.getRole(), node.name or ''
        if role in WORKED_WITH and showing(node) and not name.strip() and not labelled(node):
            out.append(f"{path}/{node.getRoleName()}")
        count = node.childCount
    except Exception:
        return
    if role in (pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_LIST) and count > 30:
        return
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        unnamed_controls(child, f"{path}/{name or node.getRoleName()}", out, depth + 1)


def main():
    for _ in range(30):
        if application() is not None and windows():
            break
        time.sleep(0.5)
    print("windows:", windows())
    if 'Information' in windows():
        press('OK')
    print("manager:", windows())
    press('Neu')
    field = find(application(), lambda n: n.getRole() == pyatspi.ROLE_TEXT and showing(n)
                 and (n.name or '').startswith('Name der Rechnungsdatei'))
    if field is None:
        sys.exit("the name field of the new invoice file has no name")
    field.queryEditableText().setTextContents('Haushalt')
    press('OK')
    press('Öffnen')
    print("main window:", windows())
    missing = []
    for window in application():
        unnamed_controls(window, '', missing)
    print(f"controls without a name: {len(missing)}")
    for path in missing:
        print("  ", path)
    sys.exit(1 if missing else 0)


main()
