// The file formats the art goes out in: 24-bit BMP for the game, PNG for the
// desktop icon, ICO for the Windows build's icon.
#include <cstdio>

#include <zlib.h>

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

static void put_chunk(std::vector<uint8_t> &out, const char *type, const std::vector<uint8_t> &data)
{
    put_u32be(out, (uint32_t)data.size());
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put_u32be(out, (uint32_t)crc32(0, &out[start], (uInt)(out.size() - start)));
}

// zlib at its best: the .exe carries the 256-pixel icon, and every byte of it ships.
static bool deflated(const std::vector<uint8_t> &raw, std::vector<uint8_t> *out)
{
    uLongf size = compressBound((uLong)raw.size());
    out->resize(size);
    if (compress2(out->data(), &size, raw.data(), (uLong)raw.size(), Z_BEST_COMPRESSION) != Z_OK)
        return false;
    out->resize(size);
    return true;
}

// False only when zlib has no memory for it.
static bool png_bytes(const canvas &c, std::vector<uint8_t> *png)
{
    std::vector<uint8_t> &out = *png;
    out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    put_u32be(header, (uint32_t)c.width);
    put_u32be(header, (uint32_t)c.height);
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
    put_chunk(out, "IHDR", header);

    std::vector<uint8_t> raw;
    const size_t row_bytes = (size_t)c.width * 4;
    for (int y = 0; y < c.height; y++) {
        raw.push_back(0);  // filter: none
        raw.insert(raw.end(),
                   c.rgba.begin() + (long)(y * row_bytes),
                   c.rgba.begin() + (long)((y + 1) * row_bytes));
    }
    std::vector<uint8_t> packed;
    if (!deflated(raw, &packed))
        return false;
    put_chunk(out, "IDAT", packed);
    put_chunk(out, "IEND", {});
    return true;
}

bool write_png(const std::string &path, const canvas &c)
{
    std::vector<uint8_t> png;
    return png_bytes(c, &png) && write_file(path, png);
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
        data.emplace_back();
        if (c.width < 256)
            data.back() = icon_dib(c);
        else if (!png_bytes(c, &data.back()))
            return false;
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

// The layer compiles the window's icon in, so that the program needs no file
// of art to show it: a C++ source defining layer::ICON_SIDE and the RGBA rows
// from the top, layer::ICON_RGBA.
bool write_icon_source(const std::string &path, const canvas &c)
{
    if (c.width != c.height)
        return false;
    std::string text = "// Drawn by blokfall_assets --icon-source: the window's icon, " +
                       std::to_string(c.width) + " x " + std::to_string(c.height) +
                       ", RGBA rows from the top.\n"
                       "#include <cstdint>\n\n"
                       "namespace layer {\n"
                       "extern const int ICON_SIDE;\n"
                       "extern const uint8_t ICON_RGBA[];\n"
                       "const int ICON_SIDE = " +
                       std::to_string(c.width) + ";\nconst uint8_t ICON_RGBA[] = {";
    for (size_t i = 0; i < c.rgba.size(); i++) {
        text += i % 16 == 0 ? "\n   " : "";
        // Appended piece by piece: GCC 12 at -O3 takes " " + a temporary for an overlapping copy.
        text += ' ';
        text += std::to_string(c.rgba[i]);
        text += ',';
    }
    text += "\n};\n}  // namespace layer\n";
    return write_file(path, std::vector<uint8_t>(text.begin(), text.end()));
}
