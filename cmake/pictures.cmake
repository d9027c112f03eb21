# SPDX-FileCopyrightText: 2026 Смекалон developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Rasters of the project's SVG pictures, made at build time: the running programs then draw a
# ready bitmap instead of rendering vector graphics at every start.
include_guard(GLOBAL)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
# ImageMagick, under the names Debian and other systems give it.
find_program(IMAGEMAGICK_CONVERT NAMES convert-im6.q16 magick convert REQUIRED)

# Renders svg at width x height pixels into the PNG file out.
function(smekalon_render_png out svg width height)
    add_custom_command(OUTPUT ${out}
        COMMAND ${RSVG_CONVERT} --width ${width} --height ${height} --output ${out} ${svg}
        DEPENDS ${svg} ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
        COMMENT "Rendering ${out}"
        VERBATIM)
endfunction()

# Renders svg at width x height pixels into an uncompressed 32-bit BMP file: the bitmap form
# that Windows draws as it is, and that has the memory layout of an opaque QImage::Format_RGB32.
function(smekalon_render_bmp out svg width height)
    add_custom_command(OUTPUT ${out}
        COMMAND ${RSVG_CONVERT} --width ${width} --height ${height} --output ${out}.png ${svg}
        COMMAND ${IMAGEMAGICK_CONVERT} ${out}.png -background white -alpha remove
                -alpha set -channel A -evaluate set 100% +channel -define bmp3:alpha=true
                BMP3:${out}
        DEPENDS ${svg} ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
        COMMENT "Rendering ${out}"
        VERBATIM)
endfunction()

# Renders svg into a Windows icon with the sizes Windows asks for.
function(smekalon_render_ico out svg)
    set(commands)
    set(pngs)
    foreach(size 16 24 32 48 64 256)
        list(APPEND commands COMMAND ${RSVG_CONVERT} --width ${size} --height ${size}
                                     --output ${out}-${size}.png ${svg})
        list(APPEND pngs ${out}-${size}.png)
    endforeach()
    add_custom_command(OUTPUT ${out}
        ${commands}
        COMMAND ${IMAGEMAGICK_CONVERT} ${pngs} ${out}
        DEPENDS ${svg} ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
        COMMENT "Rendering ${out}"
        VERBATIM)
endfunction()
