// The text face as the school server (and a test in Node) reads it: from the installed package,
// once per process.
import { readFileSync } from 'node:fs';
import { TEXT_FACE_FILES, TEXT_FACE_PACKAGE, type PdfTextFaces } from './textFaces';

let read: PdfTextFaces | null = null;

function faceFile(file: string): Uint8Array {
  try {
    return new Uint8Array(readFileSync(file));
  } catch {
    throw new Error(
      `${file} is missing: install the Debian package ${TEXT_FACE_PACKAGE} (scripts/setup does).`,
    );
  }
}

export function textFacesOnDisk(): PdfTextFaces {
  read ??= { regular: faceFile(TEXT_FACE_FILES.regular), bold: faceFile(TEXT_FACE_FILES.bold) };
  return read;
}
