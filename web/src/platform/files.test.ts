import { afterEach, expect, test } from 'vitest';
import { base64ToBytes, bytesToBase64, readFile, writeFile } from './files';
import type { HostBridge, InvokeArgs } from './host';

type Holder = { __TVH_HOST__?: HostBridge };

afterEach(() => {
  delete (globalThis as Holder).__TVH_HOST__;
});

test('bytes survive the Base64 round trip, large and binary ones too', () => {
  const big = new Uint8Array(100_000).map((_, i) => (i * 31) % 256);
  expect(base64ToBytes(bytesToBase64(big))).toEqual(big);
  expect(bytesToBase64(new Uint8Array([0, 255, 16]))).toBe('AP8Q');
  expect(base64ToBytes('')).toEqual(new Uint8Array());
});

test('readFile and writeFile speak Base64 with the file-system plugin', async () => {
  const calls: { cmd: string; args?: InvokeArgs }[] = [];
  (globalThis as Holder).__TVH_HOST__ = {
    invoke: async (cmd, args) => {
      calls.push({ cmd, args });
      if (cmd === 'plugin:fs|read_file') {
        if (args?.path === '/picked/a.bin') return 'AP8Q';
        throw `forbidden path: ${String(args?.path)}`;
      }
      return null;
    },
    listen: async () => 1,
    unlisten: async () => null,
  };
  expect(await readFile('/picked/a.bin')).toEqual(new Uint8Array([0, 255, 16]));
  await expect(readFile('/etc/passwd')).rejects.toBe('forbidden path: /etc/passwd');
  await writeFile('/picked/b.bin', new Uint8Array([104, 105]));
  expect(calls.at(-1)).toEqual({
    cmd: 'plugin:fs|write_file',
    args: { path: '/picked/b.bin', data: 'aGk=' },
  });
});
