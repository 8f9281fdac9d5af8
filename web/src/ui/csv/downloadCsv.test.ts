import { expect, test } from 'vitest';
import type { EnqueueRequest } from '../downloads';
import { downloadCsv } from './downloadCsv';
import { toCsv } from './toCsv';
import { downloadBase64Pdf } from '../kit/downloadBase64Pdf';

test('the queued blob starts with the byte-order mark and is typed as UTF-8 CSV', async () => {
  const queued: EnqueueRequest[] = [];
  const text = toCsv([{ key: 'name', label: 'Name' }], [{ name: 'Ọlá' }]);
  downloadCsv(text, 'students.csv', (r) => {
    queued.push(r);
    return 'd1';
  });
  expect(queued).toHaveLength(1);
  const { kind, blob, fileName } = queued[0];
  expect([kind, fileName, blob!.type]).toEqual(['blob', 'students.csv', 'text/csv;charset=utf-8']);
  const bytes = new Uint8Array(await blob!.arrayBuffer());
  expect([...bytes.slice(0, 3)]).toEqual([0xef, 0xbb, 0xbf]);
  expect(new TextDecoder().decode(bytes.slice(3))).toBe('Name\r\nỌlá');
});

test('a base64 PDF is decoded into a PDF blob for the queue', async () => {
  const queued: EnqueueRequest[] = [];
  const base64 = btoa('%PDF-1.4\n%%EOF');
  downloadBase64Pdf(base64, 'report.pdf', (r) => {
    queued.push(r);
    return 'd2';
  });
  const { blob, fileName, kind } = queued[0];
  expect([kind, fileName, blob!.type]).toEqual(['blob', 'report.pdf', 'application/pdf']);
  expect(await blob!.text()).toBe('%PDF-1.4\n%%EOF');
});
