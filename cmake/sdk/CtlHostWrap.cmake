# ctlhost_wrap_control(): the typed Qt class of a registered control class, generated and
# compiled into a target, as qt_wrap_cpp() does for moc.
#
#   ctlhost_wrap_control(TARGET app PROGID Gauges.Meter CLASS Meter
#                        [NAMESPACE ns] [REGISTRY file] [HEADER_PREFIX folder]
#                        [OUTPUT_DIRECTORY dir] [EXPORT_MACRO macro EXPORT_INCLUDE header]
#                        [DEPENDS file-or-target ...] [QML])
#
# At build time `ctlhost wrap` creates the class through REGISTRY (or, without it, the
# user's registry and then the bundled one), reads its type information and writes
# <dir>/[<folder>/]<class>.h and .cpp, the class name in lower case with an underscore
# between words (Meter -> meter.h, GaugeMeter -> gauge_meter.h); moc runs on the header, and
# both go into the target, with <dir> on its include path: the target includes
# "meter.h" (or "<folder>/meter.h"). The class is ctlhost::TypedControl's subclass, so the
# target links CtlHost::Qt. OUTPUT_DIRECTORY defaults to ctlhost_wrap/ in the current
# binary folder. The class is generated again when the registry file changes.
#
# With QML the class is a QML item over quickhost::TypedItem, registered under the control's
# class name (QML_NAMED_ELEMENT), for a target made by qt_add_qml_module(): its header goes
# through the target's AUTOMOC, whose type data qmltyperegistrar reads.
function(ctlhost_wrap_control)
    cmake_parse_arguments(ARG "QML"
        "TARGET;PROGID;CLASS;NAMESPACE;REGISTRY;HEADER_PREFIX;OUTPUT_DIRECTORY;EXPORT_MACRO;EXPORT_INCLUDE"
        "DEPENDS" ${ARGN})
    foreach(required TARGET PROGID CLASS)
        if(NOT ARG_${required})
            message(FATAL_ERROR "ctlhost_wrap_control: ${required} is missing")
        endif()
    endforeach()
    if(NOT ARG_OUTPUT_DIRECTORY)
        set(ARG_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/ctlhost_wrap)
    endif()
    string(REGEX REPLACE "([a-z0-9])([A-Z])" "\\1_\\2" file_name "${ARG_CLASS}")
    string(TOLOWER "${file_name}" file_name)
    if(ARG_HEADER_PREFIX)
        set(include_text ${ARG_HEADER_PREFIX}/${file_name}.h)
    else()
        set(include_text ${file_name}.h)
    endif()
    set(header ${ARG_OUTPUT_DIRECTORY}/${include_text})
    set(source ${ARG_OUTPUT_DIRECTORY}/${file_name}.cpp)

    set(options --class ${ARG_CLASS} --header ${header} --source ${source} --include ${include_text})
    if(ARG_NAMESPACE)
        list(APPEND options --namespace ${ARG_NAMESPACE})
    endif()
    if(ARG_EXPORT_MACRO)
        list(APPEND options --export-macro ${ARG_EXPORT_MACRO} --export-include ${ARG_EXPORT_INCLUDE})
    endif()
    if(ARG_QML)
        list(APPEND options --qml)
    endif()
    set(registry "")
    set(depends CtlHost::ctlhost ${ARG_DEPENDS})
    if(ARG_REGISTRY)
        set(registry --registry ${ARG_REGISTRY})
        list(APPEND depends ${ARG_REGISTRY})
    endif()
    get_filename_component(header_dir ${header} DIRECTORY)
    add_custom_command(OUTPUT ${header} ${source}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${header_dir}
        # ctlhost is a Qt program; generating a class needs no display.
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                $<TARGET_FILE:CtlHost::ctlhost> ${registry} wrap ${ARG_PROGID} ${options}
        DEPENDS ${depends}
        COMMENT "Generating the typed class ${ARG_CLASS} of ${ARG_PROGID}"
        VERBATIM)
    if(ARG_QML)
        set_source_files_properties(${header} ${source} PROPERTIES SKIP_AUTOUIC ON GENERATED ON)
        target_sources(${ARG_TARGET} PRIVATE ${header} ${source})
    else()
        set_source_files_properties(${header} ${source} PROPERTIES SKIP_AUTOMOC ON SKIP_AUTOUIC ON GENERATED ON)
        qt6_wrap_cpp(moc_source ${header} TARGET ${ARG_TARGET})
        target_sources(${ARG_TARGET} PRIVATE ${header} ${source} ${moc_source})
    endif()
    target_include_directories(${ARG_TARGET} PRIVATE ${ARG_OUTPUT_DIRECTORY})
endfunction()
