import { describe, expect, it } from 'vitest';
import { byteListText, fromByteList } from './bytes';

const everyByte = Uint8Array.from({ length: 256 }, (_, i) => i);

describe('byte list text', () => {
  it.each([
    ['no bytes', new Uint8Array(0)],
    ['one zero byte', Uint8Array.of(0)],
    ['the highest byte', Uint8Array.of(255)],
    ['every byte value', everyByte],
    ['a view into a larger buffer', everyByte.subarray(250, 256)],
    [
      'a list longer than a sealed record',
      Uint8Array.from({ length: 5_000 }, (_, i) => (i * 7) % 256),
    ],
  ])('writes %s as JSON writes the list, and reads it back', (_, bytes) => {
    const text = byteListText(bytes);
    expect(text).toBe(JSON.stringify(Array.from(bytes)));
    expect(fromByteList(text)).toEqual(bytes);
  });

  it('writes a short list after a long one without any of the long one', () => {
    byteListText(Uint8Array.from({ length: 3_000 }, () => 255));
    expect(byteListText(Uint8Array.of(7, 0))).toBe('[7,0]');
  });

  it('writes an ArrayBuffer as its bytes', () => {
    expect(byteListText(Uint8Array.of(1, 20, 200).buffer)).toBe('[1,20,200]');
  });
});
