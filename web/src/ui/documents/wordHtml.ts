// A Word document as HTML, through the converter that every import of Word files shares.
import mammoth from 'mammoth';

const toArrayBuffer = (bytes: Uint8Array | ArrayBuffer): ArrayBuffer =>
  bytes instanceof Uint8Array
    ? (bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength) as ArrayBuffer)
    : bytes;

/** The converter reads an ArrayBuffer in a browser and a Buffer on Node: it is given both. */
export function converterInput(bytes: Uint8Array | ArrayBuffer) {
  const arrayBuffer = toArrayBuffer(bytes);
  const NodeBuffer = (globalThis as { Buffer?: { from(b: ArrayBuffer): unknown } }).Buffer;
  return NodeBuffer ? { arrayBuffer, buffer: NodeBuffer.from(arrayBuffer) } : { arrayBuffer };
}

export async function wordToHtml(bytes: Uint8Array | ArrayBuffer): Promise<string> {
  const { value } = await mammoth.convertToHtml(converterInput(bytes) as never);
  return value;
}
