# The interface languages: the shipped files against every window's keys,
# and each language on the real windows. They show the main window, so they
# run the web engine like tst_MainForm. One backend: texts are no data.
foreach(name tst_LanguageFiles tst_LanguageWindows)
  torvel_test(${name} SOURCES ${name}.cpp LIBS torvel_app GUI)
  target_compile_definitions(${name} PRIVATE TORVEL_SHIPPED_LANGUAGES="${PROJECT_SOURCE_DIR}/languages"
                             TORVEL_SOURCE_FOLDER="${PROJECT_SOURCE_DIR}/src")
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
               "QTWEBENGINE_DISABLE_SANDBOX=1" "ASAN_OPTIONS=new_delete_type_mismatch=0:detect_leaks=0")
endforeach()
# The report layouts of each language, chosen as the report screens do.
torvel_test(tst_LanguageReports SOURCES tst_LanguageReports.cpp LIBS torvel_app DB)
target_compile_definitions(tst_LanguageReports PRIVATE TORVEL_SHIPPED_REPORTS="${PROJECT_SOURCE_DIR}/reports")
# The windows test reads the files beside itself, as the program does.
torvel_ship_languages(tst_LanguageWindows)
# torvel-setup language, run as a user runs it.
torvel_test(tst_LanguageSetup SOURCES tst_LanguageSetup.cpp LIBS torvel_dataset)
add_dependencies(tst_LanguageSetup torvel-setup)
target_compile_definitions(tst_LanguageSetup PRIVATE TORVEL_SETUP_BINARY="$<TARGET_FILE:torvel-setup>")
