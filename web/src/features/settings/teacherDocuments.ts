import { formatDate } from '@tvh/common/dates/formatDate';
import { codeWords } from './teacherLabels';

// A teacher's employment documents: their file type, how near their expiry is, the address that
// may be opened, and the list as it is sent.

type Loose = Record<string, unknown>;

export const DOCUMENT_TYPES = [
  'IDENTITY',
  'CERTIFICATE',
  'QUALIFICATION',
  'LICENSE',
  'CONTRACT',
  'OTHER',
] as const;

export interface TeacherDocument {
  id: string;
  name: string;
  type: string;
  url: string;
  fileType?: string;
  issueDate?: string;
  expiryDate?: string;
  uploadedAt?: string;
}

/** How near a document is to its expiry: "Expires soon" inside this span. */
export const EXPIRY_WARNING_MS = 5_184_000_000;

const EXTENSION = /\.([A-Za-z0-9]{2,5})$/;

/** The path of an address, without its query or fragment. */
function pathOf(url: string): string {
  try {
    return new URL(url).pathname;
  } catch {
    return url.split(/[?#]/)[0];
  }
}

/** The file type an address names by its extension, lower-cased; '' when it names none. */
export function fileTypeOf(url: string): string {
  const match = EXTENSION.exec(pathOf(url.trim()));
  return match ? match[1].toLowerCase() : '';
}

/** Only web addresses open: any other scheme (a script, a local file) is shown by name only. */
export function openableLink(url: unknown): string | null {
  if (typeof url !== 'string' || !url) return null;
  try {
    const { protocol } = new URL(url);
    return protocol === 'http:' || protocol === 'https:' ? url : null;
  } catch {
    return null;
  }
}

const DAY = /^(\d{4})-(\d{2})-(\d{2})/;

const pad = (n: number) => String(n).padStart(2, '0');

/** A local calendar day as "YYYY-MM-DD". */
export function localDay(at: Date): string {
  return `${at.getFullYear()}-${pad(at.getMonth() + 1)}-${pad(at.getDate())}`;
}

/** The date part of a stored date: "YYYY-MM-DD", or '' for none. */
export function datePart(value: unknown): string {
  if (typeof value !== 'string') return '';
  const m = DAY.exec(value.trim());
  return m ? `${m[1]}-${m[2]}-${m[3]}` : '';
}

export type ExpiryState = 'expired' | 'soon' | null;

/**
 * Compared by calendar day: a document is still valid on its expiry day, and warns from the day
 * the start of its expiry day is less than the warning span away.
 */
export function expiryState(expiryDate: unknown, now: Date): ExpiryState {
  const day = datePart(expiryDate);
  if (!day) return null;
  if (day < localDay(now)) return 'expired';
  const [y, m, d] = day.split('-').map(Number);
  const start = new Date(y, m - 1, d).getTime();
  return start - now.getTime() < EXPIRY_WARNING_MS ? 'soon' : null;
}

export const EXPIRY_TEXT: Record<Exclude<ExpiryState, null>, string> = {
  expired: 'Expired',
  soon: 'Expires soon',
};

/** A fresh document id: a random UUID, or a time-and-random one where there is no UUID source. */
export function newDocumentId(
  source: { randomUUID?: () => string } | null = globalThis.crypto ?? null,
  now: () => number = Date.now,
  random: () => number = Math.random,
): string {
  if (typeof source?.randomUUID === 'function') return source.randomUUID();
  const tail = Array.from({ length: 6 }, () => Math.floor(random() * 36).toString(36)).join('');
  return `doc_${now()}_${tail}`;
}

const text = (v: unknown) => (typeof v === 'string' ? v : '');

/** The stored documents of a teacher record, each with the fields the page reads. */
export function storedDocuments(teacher: Loose): TeacherDocument[] {
  const list = Array.isArray(teacher.documents) ? teacher.documents : [];
  return list
    .filter((d): d is Loose => !!d && typeof d === 'object')
    .map((d) => ({
      id: text(d.id),
      name: text(d.name),
      type: text(d.type) || 'OTHER',
      url: text(d.url),
      fileType: text(d.fileType) || undefined,
      issueDate: datePart(d.issueDate) || undefined,
      expiryDate: datePart(d.expiryDate) || undefined,
      uploadedAt: text(d.uploadedAt) || undefined,
    }));
}

/** A document as it is sent: the optional fields only when they hold something. */
export function documentInput(doc: TeacherDocument): Loose {
  const out: Loose = { id: doc.id, name: doc.name, type: doc.type, url: doc.url };
  for (const key of ['fileType', 'issueDate', 'expiryDate', 'uploadedAt'] as const) {
    if (doc[key]) out[key] = doc[key];
  }
  return out;
}

export interface NewDocumentForm {
  name: string;
  type: string;
  issueDate: string;
  expiryDate: string;
  /** The uploaded file's address. */
  url: string;
  /** A link typed instead of a file. */
  link: string;
}

export const EMPTY_DOCUMENT_FORM: NewDocumentForm = {
  name: '',
  type: 'CERTIFICATE',
  issueDate: '',
  expiryDate: '',
  url: '',
  link: '',
};

/** The document the form adds, or the reason it adds none. */
export function documentFromForm(
  form: NewDocumentForm,
  now: Date,
  id: string,
): { document: TeacherDocument } | { problem: string } {
  const name = form.name.trim();
  if (!name) return { problem: 'Document name is required' };
  const link = form.link.trim();
  const url = form.url.trim() || link;
  if (!url) return { problem: 'Upload a file or provide a link' };
  if (url === link && !openableLink(link))
    return { problem: 'Enter a link that starts with http:// or https://' };
  return {
    document: {
      id,
      name,
      type: form.type,
      url,
      fileType: fileTypeOf(url) || undefined,
      issueDate: datePart(form.issueDate) || undefined,
      expiryDate: datePart(form.expiryDate) || undefined,
      uploadedAt: now.toISOString(),
    },
  };
}

/** "Certificate · DOCX · Expires 05 Mar 2027": the type, the file type and the expiry, as known. */
export function documentLine(doc: TeacherDocument): string {
  const parts = [codeWords(doc.type)];
  const fileType = doc.fileType || fileTypeOf(doc.url);
  if (fileType) parts.push(fileType.toUpperCase());
  if (doc.expiryDate) parts.push(`Expires ${formatDate(doc.expiryDate)}`);
  return parts.join(' · ');
}
