# Read by cpack as it packs. cpack hands every file name to the archive
# library, which converts it through the character set of the locale that
# the environment names as the archive is written: under the C locale (no
# LANG at all, as on a fresh machine, in a container or on a CI runner) or
# an 8-bit one, a name written in UTF-8, such as the sample "dégradé.bmp",
# cannot be converted, and its file is not found ("Can't lstat"). The names
# are UTF-8 on disk and in the package, so the packing itself runs under
# C.UTF-8, which every Debian system has built in: the bytes of each name go
# into the package as they are, whatever locale cpack was started in.
set(ENV{LC_ALL} C.UTF-8)
