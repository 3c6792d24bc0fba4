// The two file formats the art goes out in: 24-bit BMP for the game, PNG for the icon.
#include <algorithm>
#include <cstdio>

#include "assets/art.h"

static void put_u16le(std::vector<uint8_t> &out, uint32_t v)
{
    out.push_back((uint8_t)(v & 0xFF));
    out.push_back((uint8_t)((v >> 8) & 0xFF));
}

static void put_u32le(std::vector<uint8_t> &out, uint32_t v)
{
    put_u16le(out, v & 0xFFFF);
    put_u16le(out, v >> 16);
}

static void put_u32be(std::vector<uint8_t> &out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back((uint8_t)((v >> shift) & 0xFF));
}

static bool write_file(const std::string &path, const std::vector<uint8_t> &bytes)
{
    FILE *f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

bool write_bmp24(const std::string &path, const canvas &c)
{
    const uint32_t row_bytes = ((uint32_t)c.width * 3 + 3) & ~3u;
    const uint32_t image_bytes = row_bytes * (uint32_t)c.height;
    std::vector<uint8_t> out;
    out.reserve(54 + image_bytes);
    out.push_back('B');
    out.push_back('M');
    put_u32le(out, 54 + image_bytes);
    put_u32le(out, 0);
    put_u32le(out, 54);  // pixels follow the two headers
    put_u32le(out, 40);
    put_u32le(out, (uint32_t)c.width);
    put_u32le(out, (uint32_t)c.height);  // positive: bottom-up rows
    put_u16le(out, 1);
    put_u16le(out, 24);
    put_u32le(out, 0);  // no compression
    put_u32le(out, image_bytes);
    put_u32le(out, 2835);  // 72 dpi
    put_u32le(out, 2835);
    put_u32le(out, 0);
    put_u32le(out, 0);
    for (int y = c.height - 1; y >= 0; y--) {
        for (int x = 0; x < c.width; x++) {
            rgb p = pixel_at(c, x, y);
            out.push_back((uint8_t)p.b);
            out.push_back((uint8_t)p.g);
            out.push_back((uint8_t)p.r);
        }
        for (uint32_t pad = (uint32_t)c.width * 3; pad < row_bytes; pad++)
            out.push_back(0);
    }
    return write_file(path, out);
}

static uint32_t crc32_of(const uint8_t *data, size_t n)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; i++) {
        crc ^= data[i];
        for (int k = 0; k < 8; k++)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

static void put_chunk(std::vector<uint8_t> &out, const char *type, const std::vector<uint8_t> &data)
{
    put_u32be(out, (uint32_t)data.size());
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put_u32be(out, crc32_of(&out[start], out.size() - start));
}

// A zlib stream of stored deflate blocks: no compression, which an icon can afford.
static std::vector<uint8_t> zlib_stored(const std::vector<uint8_t> &raw)
{
    std::vector<uint8_t> z = {0x78, 0x01};
    size_t pos = 0;
    do {
        size_t n = std::min<size_t>(raw.size() - pos, 65535);
        bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        put_u16le(z, (uint32_t)n);
        put_u16le(z, (uint32_t)(~n & 0xFFFF));
        z.insert(z.end(), raw.begin() + (long)pos, raw.begin() + (long)(pos + n));
        pos += n;
    } while (pos < raw.size());
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    put_u32be(z, (b << 16) | a);
    return z;
}

bool write_png(const std::string &path, const canvas &c)
{
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    put_u32be(header, (uint32_t)c.width);
    put_u32be(header, (uint32_t)c.height);
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
    put_chunk(out, "IHDR", header);

    std::vector<uint8_t> raw;
    const size_t row_bytes = (size_t)c.width * 4;
    for (int y = 0; y < c.height; y++) {
        raw.push_back(0);  // filter: none
        raw.insert(raw.end(), c.rgba.begin() + (long)(y * row_bytes),
                   c.rgba.begin() + (long)((y + 1) * row_bytes));
    }
    put_chunk(out, "IDAT", zlib_stored(raw));
    put_chunk(out, "IEND", {});
    return write_file(path, out);
}
