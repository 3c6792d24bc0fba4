// The file formats the art goes out in: 24-bit BMP for the game, PNG for the
// desktop icon, ICO for the Windows build's icon.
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

static std::vector<uint8_t> png_bytes(const canvas &c)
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
    return out;
}

bool write_png(const std::string &path, const canvas &c)
{
    return write_file(path, png_bytes(c));
}

// An icon image as Windows has always read it: a 32-bit bottom-up DIB of twice
// the height, the BGRA rows, then the 1-bit AND mask (set where transparent)
// that readers without alpha fall back on.
static std::vector<uint8_t> icon_dib(const canvas &c)
{
    const uint32_t mask_row_bytes = (((uint32_t)c.width + 31) / 32) * 4;
    const uint32_t image_bytes =
        (uint32_t)(c.width * c.height * 4) + mask_row_bytes * (uint32_t)c.height;
    std::vector<uint8_t> out;
    put_u32le(out, 40);
    put_u32le(out, (uint32_t)c.width);
    put_u32le(out, (uint32_t)c.height * 2);  // colour rows and mask rows
    put_u16le(out, 1);
    put_u16le(out, 32);
    put_u32le(out, 0);  // no compression
    put_u32le(out, image_bytes);
    for (int i = 0; i < 4; i++)
        put_u32le(out, 0);
    for (int y = c.height - 1; y >= 0; y--)
        for (int x = 0; x < c.width; x++) {
            const uint8_t *p = &c.rgba[((size_t)y * (size_t)c.width + (size_t)x) * 4];
            out.insert(out.end(), {p[2], p[1], p[0], p[3]});
        }
    for (int y = c.height - 1; y >= 0; y--) {
        std::vector<uint8_t> row(mask_row_bytes, 0);
        for (int x = 0; x < c.width; x++)
            if (c.rgba[((size_t)y * (size_t)c.width + (size_t)x) * 4 + 3] < 128)
                row[(size_t)x / 8] |= (uint8_t)(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

bool write_ico(const std::string &path, const std::vector<canvas> &images)
{
    std::vector<std::vector<uint8_t>> data;
    for (const canvas &c : images) {
        if (c.width < 1 || c.height < 1 || c.width > 256 || c.height > 256)
            return false;
        // PNG at 256, as Vista and later expect there; a DIB for the small
        // sizes, which every reader takes.
        data.push_back(c.width >= 256 ? png_bytes(c) : icon_dib(c));
    }
    std::vector<uint8_t> out;
    put_u16le(out, 0);
    put_u16le(out, 1);  // an icon, not a cursor
    put_u16le(out, (uint32_t)images.size());
    uint32_t offset = 6 + 16 * (uint32_t)images.size();
    for (size_t i = 0; i < images.size(); i++) {
        out.push_back((uint8_t)(images[i].width & 0xFF));  // 256 is written as 0
        out.push_back((uint8_t)(images[i].height & 0xFF));
        out.push_back(0);  // no palette
        out.push_back(0);
        put_u16le(out, 1);   // planes
        put_u16le(out, 32);  // bits per pixel
        put_u32le(out, (uint32_t)data[i].size());
        put_u32le(out, offset);
        offset += (uint32_t)data[i].size();
    }
    for (const std::vector<uint8_t> &d : data)
        out.insert(out.end(), d.begin(), d.end());
    return write_file(path, out);
}
