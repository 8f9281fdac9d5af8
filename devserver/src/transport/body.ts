import type { IncomingMessage } from 'node:http';

export class BodyError extends Error {
  constructor(
    message: string,
    /** The HTTP status that answers it: 413 for a body over the limit, 400 otherwise. */
    readonly status = 400,
  ) {
    super(message);
  }
}

export const BODY_LIMIT = 10 * 1024 * 1024;

/**
 * Reads a JSON request body of at most `limit` bytes; an empty body reads as {}. A body over
 * the limit is read to its end without being kept, so the client still gets its answer instead
 * of a reset connection.
 */
export function readJson(req: IncomingMessage, limit = BODY_LIMIT): Promise<unknown> {
  return new Promise((resolve, reject) => {
    const chunks: Buffer[] = [];
    let size = 0;
    req.on('data', (c: Buffer) => {
      size += c.length;
      if (size <= limit) chunks.push(c);
      else chunks.length = 0;
    });
    req.on('end', () => {
      if (size > limit)
        return reject(
          new BodyError(`The request body is larger than ${limit / 1024 / 1024} MB.`, 413),
        );
      const text = Buffer.concat(chunks).toString('utf8');
      if (!text.trim()) return resolve({});
      try {
        resolve(JSON.parse(text));
      } catch {
        reject(new BodyError('The request body is not valid JSON.'));
      }
    });
    req.on('error', reject);
  });
}
