// A Word file rewritten before conversion, so formulas and lettered list numbers reach the
// converter as text. A file that is no readable package goes on unchanged: the converter gives
// the user its own error for it.
import JSZip from 'jszip';
import { inlineListNumbering } from './listNumbering';
import { replaceOfficeMath } from './officeMath';

const DOCUMENT = 'word/document.xml';
const NUMBERING = 'word/numbering.xml';

export async function prepareWordPackage<T extends Uint8Array | ArrayBuffer>(bytes: T): Promise<T> {
  let zip: JSZip;
  try {
    zip = await JSZip.loadAsync(bytes);
  } catch {
    return bytes;
  }
  const documentFile = zip.file(DOCUMENT);
  if (!documentFile) return bytes;
  const original = await documentFile.async('string');
  let xml = replaceOfficeMath(original);
  const numbering = zip.file(NUMBERING);
  if (numbering) xml = inlineListNumbering(xml, await numbering.async('string'));
  if (xml === original) return bytes;
  zip.file(DOCUMENT, xml);
  const type = bytes instanceof Uint8Array ? 'uint8array' : 'arraybuffer';
  return (await zip.generateAsync({ type })) as T;
}
