import { describe, expect, it } from 'vitest';
import {
  EMPTY_DOCUMENT_FORM,
  documentFromForm,
  documentInput,
  documentLine,
  expiryState,
  fileTypeOf,
  newDocumentId,
  openableLink,
} from './teacherDocuments';

// Noon, so that whole days either side stay on their calendar days wherever the clock is set.
const NOW = new Date(2026, 2, 10, 12, 0, 0);
const dayFromNow = (days: number) => {
  const d = new Date(NOW.getFullYear(), NOW.getMonth(), NOW.getDate() + days);
  return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`;
};

describe('a document address', () => {
  it.each([
    ['https://x.test/scan.JPEG#page=2', 'jpeg'],
    ['https://x.test/cert.docx?v=3', 'docx'],
    ['https://x.test/a.tar.gz', 'gz'],
    ['https://x.test/report.PDF?dl=1', 'pdf'],
    ['https://files.test/passport', ''],
    ['https://x.test/file.abcdef', ''],
    ['https://x.test', ''],
    ['https://x.test/a.b', ''],
  ])('%s has the file type %j', (url, type) => {
    expect(fileTypeOf(url)).toBe(type);
  });

  it.each([
    ['https://x.test/a.pdf', 'https://x.test/a.pdf'],
    ['http://x.test/a.pdf', 'http://x.test/a.pdf'],
    ['javascript:alert(1)', null],
    ['file:///etc/passwd', null],
    ['data:text/html,<b>x</b>', null],
    ['offline-image:abc', null],
    ['not a link', null],
    ['', null],
  ])('%j opens as %j', (url, link) => {
    expect(openableLink(url)).toBe(link);
  });
});

describe('expiry', () => {
  it.each([
    [45, 'soon'],
    [0, 'soon'],
    [59, 'soon'],
    [90, null],
    [-1, 'expired'],
    [-3, 'expired'],
  ])('a document expiring in %i days reads %j', (days, state) => {
    expect(expiryState(dayFromNow(days), NOW)).toBe(state);
  });

  it('reads a stored time by its date part, and nothing for no date', () => {
    expect(expiryState(`${dayFromNow(-1)}T00:00:00.000Z`, NOW)).toBe('expired');
    expect(expiryState('', NOW)).toBeNull();
    expect(expiryState(undefined, NOW)).toBeNull();
  });
});

describe('a new document', () => {
  const form = {
    ...EMPTY_DOCUMENT_FORM,
    name: '  B.Ed Certificate ',
    link: 'https://x.test/cert.docx?v=3',
  };

  it.each([
    [{ ...form, name: '  ' }, 'Document name is required'],
    [{ ...form, link: '' }, 'Upload a file or provide a link'],
    [{ ...form, link: 'javascript:alert(1)' }, 'Enter a link that starts with http:// or https://'],
  ])('is refused: %j', (f, problem) => {
    expect(documentFromForm(f, NOW, 'id-1')).toEqual({ problem });
  });

  it('carries the trimmed name, its id, the file type and the time it was added', () => {
    const outcome = documentFromForm({ ...form, expiryDate: '2027-01-05' }, NOW, 'id-1');
    expect(outcome).toEqual({
      document: {
        id: 'id-1',
        name: 'B.Ed Certificate',
        type: 'CERTIFICATE',
        url: 'https://x.test/cert.docx?v=3',
        fileType: 'docx',
        issueDate: undefined,
        expiryDate: '2027-01-05',
        uploadedAt: NOW.toISOString(),
      },
    });
    if (!('document' in outcome)) throw new Error('refused');
    expect(documentLine(outcome.document)).toBe('Certificate · DOCX · Expires 05 Jan 2027');
    expect(documentInput(outcome.document)).toEqual({
      id: 'id-1',
      name: 'B.Ed Certificate',
      type: 'CERTIFICATE',
      url: 'https://x.test/cert.docx?v=3',
      fileType: 'docx',
      expiryDate: '2027-01-05',
      uploadedAt: NOW.toISOString(),
    });
  });

  it('an uploaded file wins over a typed link; an offline one keeps its reference', () => {
    const outcome = documentFromForm({ ...form, url: 'offline-image:1', link: '' }, NOW, 'x');
    expect(outcome).toMatchObject({ document: { url: 'offline-image:1' } });
  });

  it('ids: a UUID where there is a source, else "doc_", the time and six base-36 characters', () => {
    expect(newDocumentId({ randomUUID: () => 'uuid-1' })).toBe('uuid-1');
    const id = newDocumentId(
      null,
      () => 1700000000000,
      () => 0.5,
    );
    expect(id).toBe('doc_1700000000000_iiiiii');
    expect(newDocumentId({}, () => 5, Math.random)).toMatch(/^doc_5_[0-9a-z]{6}$/);
  });
});
