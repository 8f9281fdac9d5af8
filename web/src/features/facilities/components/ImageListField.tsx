// The images of an asset, each removable, and the shared image field that adds one. The field
// runs connected: a picked file is uploaded at once, a pasted link is taken as it is.
import { Trash2 } from 'lucide-react';
import { Upload } from '@/ui/images';
import styles from './AssetForm.module.css';

export function ImageListField({
  images,
  heading,
  folder,
  onAdd,
  onRemove,
  busy = false,
  removeLabel = 'Remove image',
}: {
  images: readonly string[];
  heading: string;
  folder: string;
  onAdd: (ref: string) => unknown;
  onRemove: (ref: string) => unknown;
  busy?: boolean;
  removeLabel?: string;
}) {
  return (
    <div className={styles.stack}>
      {images.length ? (
        <ul className={styles.images} aria-label="Images">
          {images.map((ref) => (
            <li key={ref} className={styles.imageItem}>
              <img src={ref} alt="" className={styles.thumb} />
              <button
                type="button"
                className={styles.iconButton}
                title={removeLabel}
                aria-label={removeLabel}
                disabled={busy}
                onClick={() => void onRemove(ref)}
              >
                <Trash2 size={14} aria-hidden />
              </button>
            </li>
          ))}
        </ul>
      ) : null}
      <Upload
        heading={heading}
        folder={folder}
        allowUrl
        id={`${folder}-image`}
        addHandler={(ref) => void onAdd(ref)}
      />
    </div>
  );
}
