// The compilation database clang-tidy reads, made from the build's (build/compile_commands.json,
// written by the configure step), and the list of files to check.
//
//   node scripts/tidyDatabase.mjs <build dir> <output dir>
//
// Only the project's own native sources are kept: the speech-to-text library (a subproject under
// node_modules) and the sources the build generates (the asset table) are not ours to fix. The
// test programs are compiled eight files to one unit against a header GCC precompiled, which
// clang cannot read: each unit is checked as the build compiles it, with the plain text of that
// header in place of the precompiled one, so the test framework's headers are parsed once for
// eight files (checked one by one, the test files took half the lint's time on two processors).
// The unit's own file lies in the build directory, outside the header filter; its files are
// reported as the headers it includes. Prints the files to check, one a line.

import { copyFileSync, existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const nativeDir = join(root, 'native') + '/';
const [buildDir, outDir] = process.argv.slice(2).map((p) => resolve(p));

const entries = JSON.parse(readFileSync(join(buildDir, 'compile_commands.json'), 'utf8'));
const UNITY = /\/Unity\/unity_\d+_cxx\.cxx$/;
const UNITY_MEMBER = /^#include "([^"]+)"$/gm;
const PCH_INCLUDE = /-include (\S+\/cmake_pch\.hxx)/;

mkdirSync(outDir, { recursive: true });
const plainHeaders = new Map();
/** A copy of a precompiled header's text, beside no compiled form of it. */
function plainHeader(path) {
  if (!plainHeaders.has(path)) {
    const copy = join(outDir, `pch${plainHeaders.size}.hxx`);
    copyFileSync(path, copy);
    plainHeaders.set(path, copy);
  }
  return plainHeaders.get(path);
}

// A file in more than one program (a test helper) is checked once, unless a test unit has it.
const out = new Map();
for (const entry of entries) {
  if (entry.file.startsWith(nativeDir)) {
    if (!out.has(entry.file)) out.set(entry.file, entry);
  } else if (UNITY.test(entry.file) && existsSync(entry.file)) {
    let command = entry.command.replace(' -Winvalid-pch', '');
    const pch = command.match(PCH_INCLUDE);
    if (pch) command = command.replace(pch[0], `-include ${plainHeader(pch[1])}`);
    const members = [...readFileSync(entry.file, 'utf8').matchAll(UNITY_MEMBER)].map((m) => m[1]);
    if (members.some((member) => member.startsWith(nativeDir)) && !out.has(entry.file))
      out.set(entry.file, { ...entry, command });
  }
}
writeFileSync(join(outDir, 'compile_commands.json'), JSON.stringify([...out.values()], null, 1));
console.log([...out.keys()].join('\n'));
