# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Rasters of the project's SVG pictures, made at build time: the running programs then draw a
# ready bitmap instead of rendering vector graphics at every start. Every call names the format
# it writes: a tool's default may change with the tool's version, and the release must not.
include_guard(GLOBAL)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

# Renders svg at width x height pixels into the PNG file out (8 bits a channel, with alpha).
function(smekalon_render_png out svg width height)
    add_custom_command(OUTPUT ${out}
        COMMAND ${RSVG_CONVERT} --format=png --width ${width} --height ${height} --output ${out}
                ${svg}
        DEPENDS ${svg} ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
        COMMENT "Rendering ${out}"
        VERBATIM)
endfunction()

# Renders svg at width x height pixels into an uncompressed 32-bit BMP file: the bitmap form
# that Windows draws as it is, and that has the memory layout of an opaque QImage::Format_RGB32;
# with KEEP_ALPHA, the picture's transparency stays (an icon's bitmap, read without decoding).
# ImageMagick, under the names Debian and other systems give it.
function(smekalon_render_bmp out svg width height)
    cmake_parse_arguments(PARSE_ARGV 4 arg KEEP_ALPHA "" "")
    find_program(IMAGEMAGICK_CONVERT NAMES convert-im6.q16 magick convert REQUIRED)
    if(arg_KEEP_ALPHA)
        set(alpha -alpha on)
    else()
        set(alpha -background white -alpha remove -alpha set -channel A -evaluate set 100%
                  +channel)
    endif()
    add_custom_command(OUTPUT ${out}
        COMMAND ${RSVG_CONVERT} --format=png --width ${width} --height ${height}
                --output ${out}.png ${svg}
        COMMAND ${IMAGEMAGICK_CONVERT} ${out}.png ${alpha} -depth 8 -type TrueColorAlpha
                -compress None -define bmp3:alpha=true BMP3:${out}
        DEPENDS ${svg} ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
        COMMENT "Rendering ${out}"
        VERBATIM)
endfunction()

# Renders svg into a Windows icon with the sizes Windows asks for, made as Windows' own icons
# are: the 256-pixel image as PNG, the smaller ones as 32-bit bitmaps with alpha. icoutils'
# icotool writes each image in the form it is told (-b 32, --raw for PNG).
function(smekalon_render_ico out svg)
    find_program(ICOTOOL icotool REQUIRED)
    set(commands)
    set(bitmaps)
    foreach(size 16 24 32 48 64 256)
        list(APPEND commands COMMAND ${RSVG_CONVERT} --format=png --width ${size}
                                     --height ${size} --output ${out}-${size}.png ${svg})
        if(NOT size EQUAL 256)
            list(APPEND bitmaps ${out}-${size}.png)
        endif()
    endforeach()
    add_custom_command(OUTPUT ${out}
        ${commands}
        COMMAND ${ICOTOOL} --create --output=${out} --bit-depth=32 ${bitmaps}
                --raw=${out}-256.png
        DEPENDS ${svg} ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
        COMMENT "Rendering ${out}"
        VERBATIM)
endfunction()
