// The icon resources of resources/reelhaven.rc, linked into this executable
// as into reelhaven.exe, loaded the way Windows loads them.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

namespace {

const int kSizes[] = {16, 32, 48, 64, 128, 256};
// RT_GROUP_ICON, as the wide functions take it.
const LPCWSTR kGroupIconType = MAKEINTRESOURCEW(14);

// The widths listed in icon group `group`'s directory (0 stands for 256).
std::set<int> GroupSizes(HMODULE module, int group) {
  std::set<int> sizes;
  HRSRC resource =
      FindResourceW(module, MAKEINTRESOURCEW(group), kGroupIconType);
  if (!resource)
    return sizes;
  const auto* data =
      static_cast<const uint8_t*>(LockResource(LoadResource(module, resource)));
  const DWORD size = SizeofResource(module, resource);
  // Header: reserved, type (1 for icons), count; then 14-byte entries
  // starting with width and height.
  if (!data || size < 6 || data[2] != 1)
    return sizes;
  const int count = data[4] | (data[5] << 8);
  for (int i = 0; i < count && 6 + 14 * (i + 1) <= static_cast<int>(size);
       ++i) {
    const int width = data[6 + 14 * i];
    sizes.insert(width == 0 ? 256 : width);
  }
  return sizes;
}

// The colour bitmap's width and height of `icon`, or 0 and 0.
SIZE IconSize(HICON icon) {
  SIZE size = {0, 0};
  ICONINFO info;
  if (!GetIconInfo(icon, &info))
    return size;
  BITMAP bitmap;
  if (info.hbmColor && GetObjectW(info.hbmColor, sizeof(bitmap), &bitmap)) {
    size.cx = bitmap.bmWidth;
    size.cy = bitmap.bmHeight;
  }
  if (info.hbmColor)
    DeleteObject(info.hbmColor);
  if (info.hbmMask)
    DeleteObject(info.hbmMask);
  return size;
}

TEST(ReelhavenRcTest, IconGroupsLoadAtEverySize) {
  const HMODULE module = GetModuleHandleW(nullptr);
  for (const int group : {100, 101}) {
    SCOPED_TRACE(testing::Message() << "icon group " << group);
    EXPECT_EQ(std::set<int>(std::begin(kSizes), std::end(kSizes)),
              GroupSizes(module, group));
    for (const int size : kSizes) {
      SCOPED_TRACE(testing::Message() << size << " px");
      HICON icon = static_cast<HICON>(
          LoadImageW(module, MAKEINTRESOURCEW(group), IMAGE_ICON, size, size,
                     LR_DEFAULTCOLOR));
      ASSERT_NE(nullptr, icon) << GetLastError();
      const SIZE loaded = IconSize(icon);
      EXPECT_EQ(size, loaded.cx);
      EXPECT_EQ(size, loaded.cy);
      DestroyIcon(icon);
    }
  }
}

}  // namespace
