/*
 * Encodes a QImage as JPEG and decodes JPEG data into a Format_RGB32 QImage through libjpeg. Each
 * direction keeps libjpeg's state in an object (TCompressor, TDecompressor) whose destructor
 * releases it. The library calls run inside RunGuarded, where a fatal error jumps back through
 * OnJpegError and becomes an EPictureError in ThrowJpegError. Encoding writes into a growing
 * malloc buffer; decoding reads from memory, caps progressive scans with a progress hook and
 * refuses oversized pictures before the QImage is allocated.
 */
#include "core/documents/JpegCodec.h"

#include "core/documents/PictureError.h"
#include "core/documents/PictureFormat.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include <jerror.h>
#include <jpeglib.h>

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not
// return. Ours jumps back to the guarded step (RunGuarded) that called into
// the library; only C frames and frames without destructors lie between.
struct TJpegErrors
{
    jpeg_error_mgr pub; // first, so that libjpeg's pointer casts back
    std::jmp_buf jump;
    // Filled by format_message when libjpeg reports an error of its own.
    char message[JMSG_LENGTH_MAX];
    // Set only by this code's own checks, such as CheckScanCount; when it is not null it is shown
    // in place of message.
    const char *ownMessage;
};

[[noreturn]] void OnJpegError(j_common_ptr info)
{
    auto *errors = reinterpret_cast<TJpegErrors *>(info->err);
    if (errors->ownMessage == nullptr)
        (*info->err->format_message)(info, errors->message);
    // Lands at the setjmp in RunGuarded, which then returns false.
    std::longjmp(errors->jump, 1);
}

// Warnings (corrupt data that libjpeg decodes anyway) stay quiet instead
// of going to stderr.
void OnJpegMessage(j_common_ptr) {}

void PrepareErrors(TJpegErrors &errors)
{
    // Zeroing leaves ownMessage null, so libjpeg's own errors are formatted into message.
    std::memset(&errors, 0, sizeof errors);
    jpeg_std_error(&errors.pub);
    errors.pub.error_exit = OnJpegError;
    errors.pub.output_message = OnJpegMessage;
}

[[noreturn]] void ThrowJpegError(const TJpegErrors &errors, const char *what)
{
    const QString detail = QString::fromLatin1(errors.ownMessage != nullptr ? errors.ownMessage : errors.message);
    throw EPictureError(QStringLiteral("%1 (%2)").arg(QString::fromUtf8(what), detail));
}

// Runs libjpeg calls that may end in error_exit. The steps must create no
// object with a destructor: a jump out of them would skip it.
template <typename Steps>
bool RunGuarded(TJpegErrors &errors, Steps &&steps)
{
    // setjmp gives 0 on the first pass and 1 when OnJpegError jumps back.
    if (setjmp(errors.jump) != 0)
        return false;
    steps();
    return true;
}

// A progressive JPEG may hold thousands of tiny scans that each cost a pass
// over the whole picture; no real picture needs more than this.
constexpr int MaxProgressiveScans = 500;
constexpr char TooManyScans[] = "Too many progressive scans";

void CheckScanCount(j_common_ptr info)
{
    if (!info->is_decompressor)
        return;
    const auto *decompress = reinterpret_cast<j_decompress_ptr>(info);
    // input_scan_number counts the scans read so far. The 501st ends decoding through the same
    // error path as libjpeg's own errors.
    if (decompress->input_scan_number > MaxProgressiveScans) {
        reinterpret_cast<TJpegErrors *>(info->err)->ownMessage = TooManyScans;
        (*info->err->error_exit)(info);
    }
}

class TDecompressor
{
public:
    TDecompressor()
    {
        std::memset(&m_info, 0, sizeof m_info);
        PrepareErrors(m_errors);
        // err must be set before jpeg_create_decompress, which already reports through it.
        m_info.err = &m_errors.pub;
    }
    ~TDecompressor() { jpeg_destroy_decompress(&m_info); }
    TDecompressor(const TDecompressor &) = delete;
    TDecompressor &operator=(const TDecompressor &) = delete;

    jpeg_decompress_struct &Info() { return m_info; }
    TJpegErrors &Errors() { return m_errors; }
    jpeg_progress_mgr &Progress() { return m_progress; }

private:
    jpeg_decompress_struct m_info;
    TJpegErrors m_errors;
    jpeg_progress_mgr m_progress{};
};

// Collects the compressed bytes in a buffer of malloc's that grows by
// doubling; freed with the object, also after an error.
struct TJpegSink
{
    jpeg_destination_mgr pub; // first, so that libjpeg's pointer casts back
    unsigned char *data;
    std::size_t capacity;
    std::size_t size;
};

void SinkInit(j_compress_ptr) {}

boolean SinkGrow(j_compress_ptr info)
{
    auto *sink = reinterpret_cast<TJpegSink *>(info->dest);
    // libjpeg calls this only when the buffer is full, so the new space begins at the old
    // capacity; e.g. 100 bytes grow to 200, with 100 free from data + 100.
    const std::size_t grown = sink->capacity * 2;
    auto *data = static_cast<unsigned char *>(std::realloc(sink->data, grown));
    if (data == nullptr)
        ERREXIT1(info, JERR_OUT_OF_MEMORY, 0);
    sink->pub.next_output_byte = data + sink->capacity;
    sink->pub.free_in_buffer = grown - sink->capacity;
    sink->data = data;
    sink->capacity = grown;
    return TRUE;
}

void SinkTerm(j_compress_ptr info)
{
    auto *sink = reinterpret_cast<TJpegSink *>(info->dest);
    // E.g. a capacity of 200 with 30 bytes free gives 170 bytes of JPEG.
    sink->size = sink->capacity - sink->pub.free_in_buffer;
}

class TCompressor
{
public:
    explicit TCompressor(std::size_t initialCapacity)
    {
        std::memset(&m_info, 0, sizeof m_info);
        PrepareErrors(m_errors);
        m_info.err = &m_errors.pub;
        std::memset(&m_sink, 0, sizeof m_sink);
        // Allocated before any libjpeg call, so a failure here throws without a jump.
        m_sink.data = static_cast<unsigned char *>(std::malloc(initialCapacity));
        if (m_sink.data == nullptr)
            throw std::bad_alloc();
        m_sink.capacity = initialCapacity;
        m_sink.pub.next_output_byte = m_sink.data;
        m_sink.pub.free_in_buffer = initialCapacity;
        m_sink.pub.init_destination = SinkInit;
        m_sink.pub.empty_output_buffer = SinkGrow;
        m_sink.pub.term_destination = SinkTerm;
    }
    ~TCompressor()
    {
        jpeg_destroy_compress(&m_info);
        std::free(m_sink.data);
    }
    TCompressor(const TCompressor &) = delete;
    TCompressor &operator=(const TCompressor &) = delete;

    jpeg_compress_struct &Info() { return m_info; }
    TJpegErrors &Errors() { return m_errors; }
    TJpegSink &Sink() { return m_sink; }

private:
    jpeg_compress_struct m_info;
    TJpegErrors m_errors;
    TJpegSink m_sink;
};

// QImage::Format_RGB32 keeps 0xffRRGGBB in native byte order.
constexpr J_COLOR_SPACE DecodeSpace = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;
// In both spaces the fourth byte of each pixel is padding. When encoding it is read and ignored;
// when decoding, libjpeg-turbo writes it as 0xff, as Format_RGB32 needs.
constexpr J_COLOR_SPACE EncodeSpace = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;

// Rows handed to libjpeg per call; more than libjpeg-turbo ever fills at once.
constexpr int RowsPerCall = 16;

} // namespace

QByteArray EncodeJpeg(const QImage &picture, int quality)
{
    if (picture.isNull())
        throw EPictureError(QStringLiteral("Ein leeres Bild kann nicht als JPEG gespeichert werden."));
    const QImage pixels = ToDocuPixels(picture);
    const auto width = static_cast<JDIMENSION>(pixels.width());
    const auto height = static_cast<JDIMENSION>(pixels.height());
    const uchar *bits = pixels.constBits();
    const auto stride = static_cast<std::size_t>(pixels.bytesPerLine());

    // A typical page needs about a quarter byte per pixel at quality 90.
    TCompressor compressor(std::size_t(width) * height / 4 + 16384);
    // For an 880 × 1220 page the sink starts at 880 × 1220 / 4 + 16384 = 284,784 bytes and doubles
    // only when that runs out.
    jpeg_compress_struct &info = compressor.Info();
    TJpegSink &sink = compressor.Sink();
    // The lambda captures by reference and creates only plain values and arrays, as RunGuarded
    // requires.
    const bool done = RunGuarded(compressor.Errors(), [&] {
        jpeg_create_compress(&info);
        info.dest = &sink.pub;
        info.image_width = width;
        info.image_height = height;
        info.input_components = 4;
        info.in_color_space = EncodeSpace;
        jpeg_set_defaults(&info);
        // TRUE keeps the quantisation tables to baseline values.
        jpeg_set_quality(&info, quality, TRUE);
        jpeg_start_compress(&info, TRUE);
        JSAMPROW rows[RowsPerCall];
        // jpeg_write_scanlines may take fewer rows than offered; next_scanline says where the next
        // batch starts.
        while (info.next_scanline < height) {
            const JDIMENSION first = info.next_scanline;
            JDIMENSION count = 0;
            for (; count < RowsPerCall && first + count < height; ++count)
                rows[count] = const_cast<JSAMPROW>(bits + (first + count) * stride);
            jpeg_write_scanlines(&info, rows, count);
        }
        jpeg_finish_compress(&info);
    });
    if (!done)
        ThrowJpegError(compressor.Errors(), "Das Bild konnte nicht als JPEG gespeichert werden");
    // The bytes are copied out before the compressor's destructor frees the buffer.
    return QByteArray(reinterpret_cast<const char *>(sink.data), static_cast<qsizetype>(sink.size));
}

QImage DecodeJpeg(QByteArrayView data, TJpegScale scale, qint64 maxPixels)
{
    static constexpr char Failure[] = "Das JPEG-Bild konnte nicht gelesen werden";
    TDecompressor decompressor;
    jpeg_decompress_struct &info = decompressor.Info();
    jpeg_progress_mgr &progress = decompressor.Progress();
    const bool headerRead = RunGuarded(decompressor.Errors(), [&] {
        jpeg_create_decompress(&info);
        // Installed before any scan is read, so every scan of a progressive picture is counted.
        progress.progress_monitor = CheckScanCount;
        info.progress = &progress;
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(data.data()),
                     static_cast<unsigned long>(data.size()));
        jpeg_read_header(&info, TRUE);
        info.out_color_space = DecodeSpace;
        if (scale == TJpegScale::Half) {
            info.scale_num = 1;
            info.scale_denom = 2;
        }
        // Sets output_width and output_height, e.g. 440 × 610 for a half-scaled 880 × 1220 page.
        jpeg_calc_output_dimensions(&info);
    });
    if (!headerRead)
        ThrowJpegError(decompressor.Errors(), Failure);

    // Tested on the stored size rather than the scaled output, and before the allocation below;
    // e.g. 880 × 1220 is 1,073,600 pixels.
    if (qint64(info.image_width) * info.image_height > maxPixels)
        throw EPictureError(QStringLiteral("%1 (%2 × %3 Pixel sind zu groß)")
                                .arg(QString::fromUtf8(Failure))
                                .arg(info.image_width)
                                .arg(info.image_height));
    // Created outside the guarded steps because QImage has a destructor that a jump would skip;
    // the steps write into it through bits.
    QImage picture(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                   QImage::Format_RGB32);
    if (picture.isNull())
        throw std::bad_alloc();
    uchar *bits = picture.bits();
    const auto stride = static_cast<std::size_t>(picture.bytesPerLine());

    const bool decoded = RunGuarded(decompressor.Errors(), [&] {
        jpeg_start_decompress(&info);
        JSAMPROW rows[RowsPerCall];
        while (info.output_scanline < info.output_height) {
            const JDIMENSION first = info.output_scanline;
            JDIMENSION count = 0;
            // Each row pointer aims at its own line of the picture, stride bytes apart.
            for (; count < RowsPerCall && first + count < info.output_height; ++count)
                rows[count] = bits + (first + count) * stride;
            jpeg_read_scanlines(&info, rows, count);
        }
        jpeg_finish_decompress(&info);
    });
    if (!decoded)
        ThrowJpegError(decompressor.Errors(), Failure);
    return picture;
}
