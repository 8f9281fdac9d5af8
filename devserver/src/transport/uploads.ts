import type { IncomingMessage, ServerResponse } from 'node:http';
import busboy from 'busboy';
import type { App } from '../appTypes.js';
import { bearerOf } from '../context.js';
import { newId } from '../ids.js';
import { strokesToSvg } from '../signatureSvg.js';
import { readLessonLines, type LessonFileKind } from './lessonFileReading.js';
import { readLessonFileAside } from './lessonFileReaders.js';

const MAX_FILE_BYTES = 25 * 1024 * 1024;

interface Part {
  name: string;
  mime: string;
  bytes: Buffer;
}

interface Form {
  files: Map<string, Part>;
  fields: Map<string, string>;
}

class UploadError extends Error {
  constructor(
    readonly status: number,
    message: string,
  ) {
    super(message);
  }
}

function json(res: ServerResponse, status: number, body: unknown) {
  res.statusCode = status;
  res.setHeader('Content-Type', 'application/json; charset=utf-8');
  res.end(JSON.stringify(body));
}

function readForm(req: IncomingMessage): Promise<Form> {
  return new Promise((resolve, reject) => {
    let bb: busboy.Busboy;
    try {
      bb = busboy({
        headers: req.headers,
        limits: { fileSize: MAX_FILE_BYTES, files: 4, fields: 16 },
      });
    } catch {
      reject(new UploadError(400, 'Send the file as multipart form data.'));
      return;
    }
    const form: Form = { files: new Map(), fields: new Map() };
    bb.on('file', (field, stream, info) => {
      const chunks: Buffer[] = [];
      stream.on('data', (c: Buffer) => chunks.push(c));
      stream.on('limit', () =>
        reject(new UploadError(413, 'The file is too large (25 MB at most).')),
      );
      stream.on('close', () => {
        form.files.set(field, {
          name: safeFileName(info.filename),
          mime: info.mimeType || 'application/octet-stream',
          bytes: Buffer.concat(chunks),
        });
      });
    });
    bb.on('field', (name, value) => form.fields.set(name, value));
    bb.on('error', () => reject(new UploadError(400, 'The upload could not be read.')));
    bb.on('close', () => resolve(form));
    req.pipe(bb);
  });
}

/** Keeps only the last path segment and characters that are safe in a link. */
export function safeFileName(name: string | undefined): string {
  const base = (name ?? '').split(/[\\/]/).pop() ?? '';
  const clean = base
    .replace(/[^\w.\- ]+/g, '_')
    .trim()
    .slice(0, 120);
  return clean && clean !== '.' && clean !== '..' ? clean : 'file';
}

function store(app: App, part: Part): string {
  const id = newId();
  app.db
    .prepare('INSERT INTO files (id, name, mime, bytes) VALUES (?, ?, ?, ?)')
    .run(id, part.name, part.mime, part.bytes);
  return `${app.baseUrl}/files/${id}/${encodeURIComponent(part.name)}`;
}

function requirePart(form: Form, field: string): Part {
  const part = form.files.get(field);
  if (!part || part.bytes.length === 0)
    throw new UploadError(400, `Attach the file as "${field}".`);
  return part;
}

const isPdf = (p: Part) => p.bytes.subarray(0, 5).toString('latin1') === '%PDF-';

/** The type each lesson file is served with, whatever type the client named. */
const LESSON_FILE_TYPES: Record<string, string> = {
  PDF: 'application/pdf',
  DOCX: 'application/vnd.openxmlformats-officedocument.wordprocessingml.document',
  DOC: 'application/msword',
};

function lessonFileKind(part: Part): LessonFileKind {
  const ext = part.name.toLowerCase().split('.').pop();
  if (ext === 'pdf' || isPdf(part)) return 'PDF';
  if (ext === 'docx') return 'DOCX';
  if (ext === 'doc') return 'DOC';
  throw new UploadError(400, 'Upload a PDF or Word file.');
}

/**
 * Pictures are served back at a public link and shown in the page: a picture that is markup
 * (SVG, or anything that starts like a document) could carry script, so only bitmaps are kept.
 * The application's picture fields send PNG, JPEG or WebP.
 */
function checkPicture(part: Part): void {
  const mime = part.mime.split(';')[0].trim().toLowerCase();
  if (!mime.startsWith('image/')) throw new UploadError(400, 'Only images can be uploaded here.');
  const text = part.bytes
    .subarray(0, 512)
    .toString('utf8')
    .replace(/^\uFEFF/, '')
    .trimStart();
  if (mime.includes('svg') || /\.svgz?$/i.test(part.name) || text.startsWith('<'))
    throw new UploadError(400, 'SVG images cannot be uploaded; use a PNG or JPEG image.');
}

type Answer = Record<string, unknown>;

/** `abandoned`: the client has gone, so nothing more is stored for it. */
const handlers: Record<
  string,
  (app: App, form: Form, abandoned: () => boolean, school: string) => Answer | Promise<Answer>
> = {
  '/image': (app, form) => {
    const part = requirePart(form, 'image');
    checkPicture(part);
    return { link: store(app, part) };
  },
  '/signature': (app, form) => {
    const image = form.files.get('image');
    if (image && image.bytes.length) {
      checkPicture(image);
      return { link: store(app, image) };
    }
    const strokes = form.fields.get('strokes');
    if (!strokes) throw new UploadError(400, 'Send a signature image or drawing.');
    let svg: string;
    try {
      svg = strokesToSvg(JSON.parse(strokes));
    } catch {
      throw new UploadError(400, 'The drawing could not be read.');
    }
    return {
      link: store(app, { name: 'signature.svg', mime: 'image/svg+xml', bytes: Buffer.from(svg) }),
    };
  },
  '/policy-pdf': (app, form) => {
    const part = requirePart(form, 'pdf');
    if (!isPdf(part)) throw new UploadError(400, 'Upload a PDF file.');
    return { link: store(app, { ...part, mime: 'application/pdf' }), fileName: part.name };
  },
  '/lesson-note-file': async (app, form, abandoned, school) => {
    const part = requirePart(form, 'file');
    const kind = lessonFileKind(part);
    const reading =
      kind === 'DOC'
        ? readLessonLines([])
        : await readLessonFileAside(app, school, kind, part.bytes);
    // Stored only once read, and only for a client still waiting: no file without its answer.
    if (abandoned()) throw new UploadError(499, 'The upload was abandoned.');
    return {
      link: store(app, { ...part, mime: LESSON_FILE_TYPES[kind] }),
      kind,
      fileName: part.name,
      ...reading,
    };
  },
};

export const UPLOAD_PATHS = Object.keys(handlers);

/** What the request log keeps of a form: its fields, and of each file only its outline. */
function formOutline(form: Form | null): Record<string, unknown> | null {
  if (!form) return null;
  const files = Object.fromEntries(
    [...form.files].map(([field, p]) => [
      field,
      { name: p.name, mime: p.mime, size: p.bytes.length },
    ]),
  );
  return { ...Object.fromEntries(form.fields), files };
}

export async function handleUpload(
  app: App,
  path: string,
  req: IncomingMessage,
  res: ServerResponse,
) {
  const token = bearerOf(req.headers.authorization);
  const log = (form: Form | null) =>
    app.control.log({
      at: new Date().toISOString(),
      operation: path,
      variables: formOutline(form),
      headers: req.headers,
      bearer: token !== null,
    });
  const claims = token ? app.tokens.check(token) : null;
  if (!claims) {
    req.resume();
    log(null);
    json(res, 401, { message: 'Sign in to upload files.' });
    return;
  }
  try {
    const form = await readForm(req);
    log(form);
    const fault = app.control.takeFault(path);
    if (fault?.drop) {
      req.socket.destroy();
      return;
    }
    if (fault?.hang) {
      const release = () => req.socket.destroy();
      app.control.hanging.add(release);
      res.on('close', () => app.control.hanging.delete(release));
      return;
    }
    if (fault?.code) {
      json(res, 500, { message: fault.message ?? `Injected ${fault.code}` });
      return;
    }
    const abandoned = () => res.destroyed || req.socket.destroyed;
    json(res, 200, await handlers[path](app, form, abandoned, claims.school));
  } catch (err) {
    if (err instanceof UploadError) json(res, err.status, { message: err.message });
    else {
      console.error('[devserver] upload failed:', err);
      json(res, 500, { message: 'The upload failed.' });
    }
  }
}

export function serveFile(app: App, id: string, res: ServerResponse, head: boolean) {
  const row = app.db.prepare('SELECT name, mime, bytes FROM files WHERE id = ?').get(id) as
    | { name: string; mime: string; bytes: Buffer }
    | undefined;
  if (!row) {
    json(res, 404, { message: 'No such file.' });
    return;
  }
  res.statusCode = 200;
  res.setHeader('Content-Type', row.mime);
  res.setHeader('Content-Length', row.bytes.length);
  res.setHeader('Content-Disposition', `inline; filename="${row.name}"`);
  res.setHeader('X-Content-Type-Options', 'nosniff');
  res.end(head ? undefined : row.bytes);
}
