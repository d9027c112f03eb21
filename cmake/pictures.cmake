# Rasters of the project's SVG pictures, made at build time: the running programs then draw a
# ready bitmap instead of rendering vector graphics at every start.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

# Renders svg at width x height pixels into the PNG file out.
function(smekalon_render_png out svg width height)
    add_custom_command(OUTPUT ${out}
        COMMAND ${RSVG_CONVERT} --width ${width} --height ${height} --output ${out} ${svg}
        DEPENDS ${svg}
        COMMENT "Rendering ${out}"
        VERBATIM)
endfunction()
