// The meet's cover photo in the details editor. A picked picture is uploaded at once and its link
// becomes the draft's cover, so it is sent with the next "Save changes"; the meet is online-only,
// so a picture is never kept on this computer for later.
import { useState } from 'react';
import { KitButton } from '@/ui/kit';
import { UploadInput, postToServer, type PostReply } from '@/ui/images';
import styles from './sports.module.css';

const FOLDER = 'sports';
const UNNAMED = 'cover.jpg';
export const COVER_UPLOAD_FAILED = 'Upload failed. Check your connection and try again.';

/** The link of an accepted upload, or the server's own words for a refusal. */
function outcomeOf(reply: PostReply | Error): { link: string } | { message: string } {
  if (reply instanceof Error) return { message: COVER_UPLOAD_FAILED };
  if (reply.ok && typeof reply.link === 'string' && reply.link) return { link: reply.link };
  // A request that never reached the server has nothing of its own to say.
  if (reply.connectionError) return { message: COVER_UPLOAD_FAILED };
  return {
    message:
      typeof reply.message === 'string' && reply.message ? reply.message : COVER_UPLOAD_FAILED,
  };
}

export function MeetCoverField({
  cover,
  onChange,
  onError,
}: {
  cover: string;
  onChange: (link: string) => void;
  onError: (message: string) => void;
}) {
  const [uploading, setUploading] = useState(false);

  const upload = async (file: File) => {
    setUploading(true);
    const named = file.name ? file : new File([file], UNNAMED, { type: file.type });
    const outcome = outcomeOf(await postToServer({ image: named, folder: FOLDER }, '/image'));
    setUploading(false);
    if ('link' in outcome) onChange(outcome.link);
    else onError(outcome.message);
  };

  return (
    <section className={styles.coverField} aria-label="Cover photo">
      <span className={styles.fieldLabel}>Cover photo</span>
      {cover ? <img className={styles.coverPreview} src={cover} alt="Cover photo" /> : null}
      <div className={styles.row}>
        {uploading ? (
          <span role="status">Uploading…</span>
        ) : (
          <UploadInput
            id="sports-meet-cover"
            className={styles.coverPicker}
            value={null}
            setValue={(file) => void upload(file)}
            placeholderIfValid={cover ? 'Replace' : 'Upload'}
            placeholderIfInvalid={cover ? 'Replace' : 'Upload'}
          />
        )}
        {cover && !uploading ? (
          <KitButton kind="ghost" onClick={() => onChange('')}>
            Remove
          </KitButton>
        ) : null}
      </div>
    </section>
  );
}
