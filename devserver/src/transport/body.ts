import type { IncomingMessage } from 'node:http';

export class BodyError extends Error {}

/** Reads a JSON request body of at most `limit` bytes; an empty body reads as {}. */
export function readJson(req: IncomingMessage, limit = 10 * 1024 * 1024): Promise<unknown> {
  return new Promise((resolve, reject) => {
    const chunks: Buffer[] = [];
    let size = 0;
    req.on('data', (c: Buffer) => {
      size += c.length;
      if (size > limit) {
        reject(new BodyError('The request body is too large.'));
        req.destroy();
        return;
      }
      chunks.push(c);
    });
    req.on('end', () => {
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
