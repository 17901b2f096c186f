# Checks that no label, tooltip, message box or text document in src/ takes
# text from outside the program as rich text. Qt shows text that looks like
# markup as rich text by default, and rich text loads the images it names: a
# data line `<img src="...">` would make a window open that file.
#   cmake -DSOURCE_DIR=<repository> -P cmake/checkplaintext.cmake
# The rules, per source file of src/:
#   - every `new QLabel` is either of a fixed text (QStringLiteral("...")
#     alone, and never given another text) or made plain in the same file
#     (`name->setTextFormat(Qt::PlainText)` for the name it is kept in);
#   - the label classes of ui/ set plain text in their constructors;
#   - a tooltip is a fixed text, empty, or plainToolTip(...) (escaped);
#   - a message box sets Qt::PlainText;
#   - rich text documents (setHtml, QTextDocument, Qt::RichText ...) only in
#     the files allowed below, each of which escapes all outside text.
# A site the rules cannot read is allowed by a line below, with the reason.
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
    get_filename_component(SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
endif()

# Files that build rich text on purpose: every piece of outside text in them
# goes through toHtmlEscaped().
set(rich_text_files
    finder/resultdelegate.cpp)
# Tooltips of the program's own tables and constants: "file|text of the site".
set(own_tooltips
    "app/mainwindowcontrols.cpp|setToolTip(QString::fromUtf8(row.toolTip))"
    "app/mainwindowcontrols.cpp|setToolTip(row.toolTip)"
    "app/mainwindowcontrols.cpp|setToolTip(QStringLiteral(\"E-mail автора программы: \") + settings::authorEmail)"
    "ui/flagpictures.cpp|setToolTip(Picture6(i).ToolTipText)"
    "training/boxchart.cpp|setToolTip(accessibleDescription())")
# Label classes whose constructors make them plain.
set(plain_label_classes ClickableLabel PictureSlot)
set(plain_label_files ui/clickablelabel.cpp ui/accessibility.cpp)

set(literal "QStringLiteral\\(\"([^\"\\\\]|\\\\.)*\"\\)")

set(faults 0)

function(fault file line what)
    string(REPLACE "<semicolon>" ";" line "${line}")
    string(REPLACE "<open>" "[" line "${line}")
    string(REPLACE "<close>" "]" line "${line}")
    message(SEND_ERROR "src/${file}: ${what}\n    ${line}\n"
                       "  Outside text must be shown as plain text: setTextFormat(Qt::PlainText) "
                       "on the label, plainToolTip() (ui/plaintext.h) for a tooltip.")
    math(EXPR n "${faults} + 1")
    set(faults ${n} PARENT_SCOPE)
endfunction()

foreach(file IN LISTS plain_label_files)
    file(READ "${SOURCE_DIR}/src/${file}" text)
    if(NOT text MATCHES "setTextFormat\\(Qt::PlainText\\)")
        fault("${file}" "" "a label class that does not make itself plain")
    endif()
endforeach()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}/src" "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp")
foreach(file IN LISTS sources)
    file(READ "${SOURCE_DIR}/src/${file}" text)
    # One list element per line: the characters CMake lists treat specially
    # are set aside first.
    string(REPLACE ";" "<semicolon>" text "${text}")
    string(REPLACE "[" "<open>" text "${text}")
    string(REPLACE "]" "<close>" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")

    if(file IN_LIST rich_text_files)
        set(rich_allowed TRUE)
    else()
        set(rich_allowed FALSE)
    endif()
    set(made_plain "")
    set(plain_everywhere FALSE)
    if(text MATCHES "setTextFormat\\(Qt::PlainText\\)")
        set(plain_everywhere TRUE)
    endif()
    foreach(line IN LISTS lines)
        string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_.>-]*(->|\\.)setTextFormat\\(Qt::PlainText\\)"
               plain_calls "${line}")
        foreach(call IN LISTS plain_calls)
            string(REGEX REPLACE "(->|\\.)setTextFormat.*$" "" name "${call}")
            list(APPEND made_plain "${name}")
        endforeach()
    endforeach()

    foreach(line IN LISTS lines)
        string(STRIP "${line}" site)
        if(site MATCHES "^//")
            continue()
        endif()
        if(NOT rich_allowed AND site MATCHES
           "setHtml\\(|setMarkdown\\(|QTextDocument|QTextBrowser|QTextEdit[^A-Za-z]|Qt::RichText|Qt::AutoText|Qt::MarkdownText")
            fault("${file}" "${site}" "rich text outside the files allowed to build it")
        endif()
        if(site MATCHES "QMessageBox [a-z][A-Za-z]*\\(|QMessageBox::(information|warning|critical|question|about)\\(")
            if(NOT plain_everywhere)
                fault("${file}" "${site}" "a message box that is not made plain")
            endif()
        endif()
        if(site MATCHES "setToolTip\\(")
            string(REGEX REPLACE "^.*setToolTip\\(" "" argument "${site}")
            if(NOT argument MATCHES "^(QString\\(\\)\\)|\\{\\}\\)|plainToolTip\\(|${literal}\\))")
                set(own FALSE)
                foreach(entry IN LISTS own_tooltips)
                    string(REPLACE "|" ";" parts "${entry}")
                    list(GET parts 0 entry_file)
                    list(GET parts 1 entry_text)
                    string(FIND "${site}" "${entry_text}" at)
                    if(entry_file STREQUAL file AND at GREATER -1)
                        set(own TRUE)
                    endif()
                endforeach()
                if(NOT own)
                    fault("${file}" "${site}" "a tooltip of text that may come from outside")
                endif()
            endif()
        endif()
        if(site MATCHES "new[ \t]+QLabel[ \t]*([({]|<semicolon>)")
            set(name "")
            if(site MATCHES "([A-Za-z_][A-Za-z0-9_.>-]*)[ \t]*=[ \t]*new[ \t]+QLabel")
                set(name "${CMAKE_MATCH_1}")
            endif()
            set(fixed FALSE)
            if(site MATCHES "new[ \t]+QLabel\\(${literal}[ \t]*[,)]")
                set(fixed TRUE)
                # A fixed text given another text later is not fixed.
                if(name AND text MATCHES "${name}(->|\\.)setText\\(")
                    set(fixed FALSE)
                endif()
            endif()
            if(NOT fixed AND NOT (name AND name IN_LIST made_plain))
                fault("${file}" "${site}" "a label that is not made plain")
            endif()
        endif()
    endforeach()
endforeach()
if(faults GREATER 0)
    message(FATAL_ERROR "${faults} place(s) may show outside text as rich text")
endif()
list(LENGTH sources count)
message(STATUS "No outside text shown as rich text in ${count} files of src/")
