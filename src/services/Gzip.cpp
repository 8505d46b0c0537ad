/*
 * Compresses and inflates gzip data held in memory. Compress reuses one deflate stream per thread,
 * while Decompress sets up a new inflate stream for each call and collects the output in chunks.
 * Both leave no partial output behind on failure.
 */
#include "services/Gzip.h"

#include <cstdint>
#include <zlib.h>

namespace TamCore::SaveData {
namespace {

// 15 is zlib's largest window (32 KB); adding 16 selects the gzip header and trailer instead of
// the zlib ones.
constexpr int GZIP_WINDOW_BITS = 15 + 16;
constexpr int MEMORY_LEVEL = 8;

Bytef* In(std::string_view s) { return reinterpret_cast<Bytef*>(const_cast<char*>(s.data())); }

// deflateInit allocates and clears about 256 KB; a kept stream and deflateReset make a save of a
// few small buckets several times cheaper.
class DeflateStream {
public:
    DeflateStream() {
        m_ok = deflateInit2(&m_zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GZIP_WINDOW_BITS, MEMORY_LEVEL,
                            Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~DeflateStream() {
        if (m_ok) deflateEnd(&m_zs);
    }
    DeflateStream(const DeflateStream&) = delete;
    DeflateStream& operator=(const DeflateStream&) = delete;
    // Resetting before each use also clears whatever a failed call left in the stream.
    z_stream* Get() { return m_ok && deflateReset(&m_zs) == Z_OK ? &m_zs : nullptr; }

private:
    z_stream m_zs {};
    bool m_ok = false;
};

}  // namespace

std::string Gzip::Compress(std::string_view bytes) {
    thread_local DeflateStream stream;
    z_stream* zs = stream.Get();
    // zlib counts in 32 bits; stopping at half that range leaves room for deflateBound, which is
    // larger than the input.
    if (!zs || bytes.size() > UINT32_MAX / 2) return {};
    std::string out(deflateBound(zs, static_cast<uLong>(bytes.size())), '\0');
    zs->next_in = In(bytes);
    zs->avail_in = static_cast<uInt>(bytes.size());
    zs->next_out = reinterpret_cast<Bytef*>(out.data());
    zs->avail_out = static_cast<uInt>(out.size());
    // One call is enough because the output buffer has the worst-case size; any status but
    // Z_STREAM_END is a failure.
    int status = deflate(zs, Z_FINISH);
    out.resize(zs->total_out);
    return status == Z_STREAM_END ? out : std::string();
}

bool Gzip::Decompress(std::string_view gz, std::string& bytes, std::string* error) {
    const auto fail = [&](const char* why) {
        if (error) *error = why;
        bytes.clear();
        return false;
    };
    if (gz.size() > UINT32_MAX) return fail("gzip data too large");
    z_stream zs {};
    if (inflateInit2(&zs, GZIP_WINDOW_BITS) != Z_OK) return fail("cannot start inflating");
    zs.next_in = In(gz);
    zs.avail_in = static_cast<uInt>(gz.size());
    bytes.clear();
    char chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(chunk);
        zs.avail_out = sizeof chunk;
        status = inflate(&zs, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        bytes.append(chunk, sizeof chunk - zs.avail_out);
        // Checked after each chunk, so the text exceeds the limit by at most 16384 bytes before it
        // is refused.
        if (bytes.size() > MAX_INFLATED_BYTES) {
            inflateEnd(&zs);
            return fail("inflated data too large");
        }
        // No progress with input left means the stream is cut short.
        if (status == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) status = Z_BUF_ERROR;
    }
    inflateEnd(&zs);
    return status == Z_STREAM_END || fail("damaged or incomplete gzip data");
}

}  // namespace TamCore::SaveData
