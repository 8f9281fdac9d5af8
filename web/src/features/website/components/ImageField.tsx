// A picture for the site: shown or "No image", uploaded to the server, replaced or removed.
import { useId, useRef, useState } from 'react';
import { KitButton } from '@/ui/kit';
import { useWebsite } from '../WebsiteProvider';
import { uploadWebsiteImage } from '../uploadWebsiteImage';
import styles from '../website.module.css';

export function ImageField({
  label,
  hint,
  value,
  onChange,
}: {
  label: string;
  hint?: string;
  value: string;
  onChange: (link: string) => void;
}) {
  const { notify } = useWebsite();
  const input = useRef<HTMLInputElement>(null);
  const id = useId();
  const [uploading, setUploading] = useState(false);

  const upload = async (file: File | undefined) => {
    if (!file) return;
    setUploading(true);
    try {
      onChange(await uploadWebsiteImage(file));
    } catch (err) {
      notify('error', (err as Error).message);
    } finally {
      setUploading(false);
      if (input.current) input.current.value = '';
    }
  };

  return (
    <div className={styles.stack}>
      <span id={`${id}-label`}>{label}</span>
      <div className={styles.image}>
        {value ? (
          <img className={styles.thumb} src={value} alt={label} />
        ) : (
          <span className={styles.noImage}>No image</span>
        )}
        <input
          ref={input}
          id={`${id}-file`}
          className={styles.fileInput}
          type="file"
          accept="image/*"
          aria-labelledby={`${id}-label`}
          onChange={(e) => void upload(e.target.files?.[0])}
        />
        <KitButton
          kind="ghost"
          busy={uploading}
          onClick={() => input.current?.click()}
          busyLabel="Uploading…"
        >
          {value ? 'Replace' : 'Upload'}
        </KitButton>
        {value ? (
          <KitButton kind="ghost" disabled={uploading} onClick={() => onChange('')}>
            Remove
          </KitButton>
        ) : null}
      </div>
      {hint ? <span className={styles.muted}>{hint}</span> : null}
    </div>
  );
}
