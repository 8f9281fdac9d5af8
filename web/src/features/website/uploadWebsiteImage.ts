// One picture for the website, posted to the server's image endpoint under the site's folder.
import { postToServer, type PostReply } from '../../ui/images';

export const UPLOAD_FAILED = 'Upload failed. Check your connection and try again.';

export type WebsiteImagePost = (
  body: Record<string, string | Blob>,
  path: string,
) => Promise<PostReply | Error>;

/** Resolves to the stored picture's link; rejects with the server's message or a plain one. */
export async function uploadWebsiteImage(
  file: File,
  post: WebsiteImagePost = (body, path) => postToServer(body, path),
): Promise<string> {
  const named = file.name ? file : new File([file], 'image.jpg', { type: file.type });
  const reply = await post({ image: named, folder: 'website' }, '/image');
  if (!(reply instanceof Error) && reply.ok && typeof reply.link === 'string' && reply.link)
    return reply.link;
  const message = reply instanceof Error ? reply.message : reply.message;
  throw new Error(typeof message === 'string' && message ? message : UPLOAD_FAILED);
}
