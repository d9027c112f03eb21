// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's icon as Windows picks and loads it, at the sizes the taskbar, the window's
// caption, Explorer and the Start menu ask for: an image of each size of its own (none scaled
// from another), the largest one PNG, each loaded with its picture. The resources are the
// program's: this test links the same resource object.

#include "resources.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// The icon group's directory, as resource compilers write it.
#pragma pack(push, 2)
struct GroupIconHeader
{
    WORD reserved;
    WORD type;
    WORD count;
};
struct GroupIconEntry
{
    BYTE width; // 0 for 256
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

struct Resource
{
    const BYTE *bits = nullptr;
    DWORD size = 0;
};

Resource resource(LPCWSTR name, LPCWSTR type)
{
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(module, name, type);
    if (!found)
        return {};
    return {static_cast<const BYTE *>(LockResource(LoadResource(module, found))),
            SizeofResource(module, found)};
}

class Win32Icon : public testing::TestWithParam<int>
{
};

TEST_P(Win32Icon, HasAnImageOfTheSizeAsked)
{
    const int size = GetParam();
    const Resource group = resource(MAKEINTRESOURCEW(IDI_SMEKALON), RT_GROUP_ICON);
    ASSERT_NE(group.bits, nullptr);
    ASSERT_GE(group.size, sizeof(GroupIconHeader));
    const int id = LookupIconIdFromDirectoryEx(const_cast<BYTE *>(group.bits), TRUE, size, size,
                                               LR_DEFAULTCOLOR);
    ASSERT_NE(id, 0);

    const auto *header = reinterpret_cast<const GroupIconHeader *>(group.bits);
    ASSERT_EQ(group.size, sizeof(GroupIconHeader) + header->count * sizeof(GroupIconEntry));
    const auto *entries =
        reinterpret_cast<const GroupIconEntry *>(group.bits + sizeof(GroupIconHeader));
    const GroupIconEntry *chosen = nullptr;
    for (int i = 0; i < header->count; ++i) {
        if (entries[i].id == id)
            chosen = &entries[i];
    }
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->width == 0 ? 256 : chosen->width, size);
    EXPECT_EQ(chosen->height == 0 ? 256 : chosen->height, size);
    EXPECT_EQ(chosen->bitCount, 32);

    const Resource image = resource(MAKEINTRESOURCEW(id), RT_ICON);
    ASSERT_NE(image.bits, nullptr);
    EXPECT_EQ(image.size, chosen->bytes);
    const bool png = image.size >= 8 && std::memcmp(image.bits, "\x89PNG\r\n\x1a\n", 8) == 0;
    // PNG at 256 pixels, as Windows' own icons: a bitmap there would be a quarter of a megabyte.
    EXPECT_EQ(png, size == 256);
    if (!png) {
        BITMAPINFOHEADER bitmap{};
        ASSERT_GE(image.size, sizeof bitmap);
        std::memcpy(&bitmap, image.bits, sizeof bitmap);
        EXPECT_EQ(bitmap.biWidth, size);
        EXPECT_EQ(bitmap.biHeight, 2 * size); // the colours, then the mask
        EXPECT_EQ(bitmap.biBitCount, 32);
        EXPECT_EQ(bitmap.biCompression, static_cast<DWORD>(BI_RGB));
    }
}

TEST_P(Win32Icon, LoadsAtTheSizeAskedWithItsPicture)
{
    const int size = GetParam();
    const auto icon =
        static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_SMEKALON),
                                      IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    ASSERT_NE(info.hbmColor, nullptr);
    BITMAP colour{};
    ASSERT_NE(GetObjectW(info.hbmColor, sizeof colour, &colour), 0);
    EXPECT_EQ(colour.bmWidth, size);
    EXPECT_EQ(colour.bmHeight, size);

    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = size;
    format.bmiHeader.biHeight = -size;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> pixels(static_cast<size_t>(size) * size);
    const HDC screen = GetDC(nullptr);
    const int rows =
        GetDIBits(screen, info.hbmColor, 0, size, pixels.data(), &format, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
    ASSERT_EQ(rows, size);

    // A picture: see-through around its shape, opaque within, in several colours.
    size_t clear = 0;
    size_t solid = 0;
    std::set<DWORD> colours;
    for (DWORD pixel : pixels) {
        const DWORD alpha = pixel >> 24;
        clear += alpha == 0;
        if (alpha == 255) {
            ++solid;
            colours.insert(pixel & 0xffffff);
        }
    }
    EXPECT_GT(clear, 0u);
    EXPECT_GT(solid, pixels.size() / 4);
    EXPECT_GE(colours.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Win32Icon, testing::Values(16, 32, 48, 256),
                         [](const testing::TestParamInfo<int> &size) {
                             return std::to_string(size.param) + "px";
                         });

} // namespace
