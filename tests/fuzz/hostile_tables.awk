# Writes, for every table and union of the schemas given, a function that fills its native form from the fuzzer's
# bytes, field by field. tests/fuzz/hostile.h fills the scalars, strings, lists and nested tables they hold.
#   awk -f hostile_tables.awk schemas/*.fbs > hostile_tables.h
/^(table|union) [A-Za-z0-9_]+ *\{/ {
  kind = $1
  name = $2
  sub(/\{.*/, "", name)
  count = 0
  body = ""
  if ($0 ~ /\{ *\}/) {
    declarations = declarations "void FillTable(Hostile&, " name "T&);\n"
    definitions = definitions "void FillTable(Hostile&, " name "T&) {}\n"
    kind = ""
  }
  next
}
kind != "" && /^\}/ {
  if (kind == "table") {
    declarations = declarations "void FillTable(Hostile&, " name "T&);\n"
    if (body == "") definitions = definitions "void FillTable(Hostile&, " name "T&) {}\n"
    else definitions = definitions "void FillTable(Hostile& in, " name "T& table) {" body "\n}\n"
  } else {
    declarations = declarations "void FillTable(Hostile&, " name "Union&);\n"
    definitions = definitions "void FillTable(Hostile& in, " name "Union& value) {\n  switch (in.Pick(" count + 1 ")) {" \
      body "\n    default: value.Reset();\n  }\n}\n"
  }
  kind = ""
  next
}
kind == "table" && /^ *[a-z_0-9]+ *:/ && !/deprecated/ {
  field = $1
  sub(/:.*/, "", field)
  body = body "\n  in.Fill(table." field ");"
}
kind == "union" && /^ *[A-Za-z0-9_]+ *=/ {
  member = $1
  body = body "\n    case " count ": value.Set(in.Make<" member "T>()); break;"
  count++
}
END {
  print "// Written by tests/fuzz/hostile_tables.awk from the schemas; do not edit."
  print "#pragma once\n\nnamespace Kelvo::Lumora::Wire {\n"
  printf "%s\n%s\n", declarations, definitions
  print "}  // namespace Kelvo::Lumora::Wire"
}
