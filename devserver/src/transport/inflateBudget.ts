import type { ZlibOptions } from 'node:zlib';

// The inflate allowance of one uploaded file: a zip or PDF that claims gigabytes (a "bomb")
// costs only the allowance before it is refused.

/**
 * How much a file may inflate to, all its compressed parts together. A lesson note is text:
 * the document part of a Word file with a whole term of notes, tables and styling is a few
 * megabytes, and a PDF's page streams and font subsets less. 32 MB is several times the
 * largest real note, and still keeps a small archive that claims gigabytes (a "zip bomb") from
 * filling the reader's memory.
 */
export const MAX_INFLATED_BYTES = 32 * 1024 * 1024;

/** The file would inflate past the cap: it is not read at all. */
export class InflateCapError extends Error {
  constructor() {
    super('The file inflates past the size a lesson note can have.');
  }
}

/** What is left of one file's inflate allowance. */
export class InflateBudget {
  constructor(private left = MAX_INFLATED_BYTES) {}

  /** The data inflated, counted against the allowance; zlib's own errors pass through. */
  inflate(data: Buffer, inflater: (d: Buffer, o: ZlibOptions) => Buffer): Buffer {
    let out: Buffer;
    try {
      // zlib stops as soon as the output passes the limit, so a bomb costs only the allowance.
      out = inflater(data, { maxOutputLength: Math.max(1, this.left) });
    } catch (err) {
      if ((err as { code?: string }).code === 'ERR_BUFFER_TOO_LARGE') throw new InflateCapError();
      throw err;
    }
    if (out.length > this.left) throw new InflateCapError();
    this.left -= out.length;
    return out;
  }
}
