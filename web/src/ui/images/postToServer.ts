// Multipart posts to the school server's REST endpoints ("/image" and the like). The answer is
// always handed back, never thrown: callers test `ok` (and `link`).
import { buildServerSettings } from '../../sync/serverSettings';

export type PostBody = Record<string, string | Blob | null | undefined>;

export interface PostReply {
  ok?: boolean;
  link?: string;
  message?: unknown;
  connectionError?: boolean;
  [key: string]: unknown;
}

export interface PostDeps {
  fetch?: typeof fetch;
  serverOrigin?: string;
  /** The session token, read at each post (sign-in and refresh change it). */
  token?: () => string | null;
}

const sessionToken = () => globalThis.sessionStorage?.getItem('token') ?? null;

/** A file's own name, else one whose extension says what a cropped picture is. */
const fileNameOf = (value: Blob) =>
  (value as File).name || (value.type === 'image/png' ? 'image.png' : 'image.jpg');

function formOf(body: PostBody): FormData {
  const form = new FormData();
  for (const [name, value] of Object.entries(body)) {
    if (value === null || value === undefined) continue;
    if (typeof value === 'string') form.append(name, value);
    else form.append(name, value, fileNameOf(value));
  }
  return form;
}

const hasNotFoundCode = (message: unknown) =>
  !!message && typeof message === 'object' && (message as { code?: unknown }).code === 'ENOTFOUND';

/**
 * Posts the body as multipart form data to the server origin plus `path`, with the session
 * token as a bearer when one is held. Resolves with the reply's JSON (`ok` true on a 2xx
 * status), or with the thrown error when the request itself failed.
 */
export async function postToServer(
  body: PostBody,
  path: string,
  method = 'post',
  deps: PostDeps = {},
): Promise<PostReply | Error> {
  const origin = deps.serverOrigin ?? buildServerSettings().serverOrigin;
  const token = (deps.token ?? sessionToken)();
  try {
    const res = await (deps.fetch ?? globalThis.fetch)(`${origin}${path}`, {
      method: method.toUpperCase(),
      body: formOf(body),
      headers: token ? { Authorization: `Bearer ${token}` } : {},
    });
    const reply = (await res.json()) as PostReply;
    if (res.ok) return { ...reply, ok: true };
    console.error('post error: ', reply);
    return hasNotFoundCode(reply.message) ? { ...reply, connectionError: true } : reply;
  } catch (err) {
    console.error('post error: ', err);
    return err instanceof Error ? err : new Error(String(err));
  }
}

/** The link of a successful upload, or the message to show for a failed one. */
export function uploadOutcome(reply: PostReply | Error): { link: string } | { message: string } {
  if (!(reply instanceof Error) && reply.ok && typeof reply.link === 'string' && reply.link)
    return { link: reply.link };
  const message = reply instanceof Error ? reply.message : reply.message;
  return { message: typeof message === 'string' && message ? message : 'Something went wrong' };
}
