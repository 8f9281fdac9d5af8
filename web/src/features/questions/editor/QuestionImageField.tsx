// A question's or a passage's picture, through the application's image field. Pictures go to
// the server at once: a set is only ever sent online, and a picture kept offline would reach
// the server as a reference to this computer, so offline the field reports the failed upload
// and the set keeps what it had.
import { Upload } from '@/ui/images';
import styles from './editor.module.css';

export function QuestionImageField({
  image,
  label,
  id,
  placeholder,
  onChange,
}: {
  image: string;
  label: string;
  id: string;
  placeholder?: string;
  onChange: (image: string) => void;
}) {
  return (
    <div className={styles.block} role="group" aria-label={label}>
      <Upload
        id={id}
        image={image || null}
        folder="questions"
        enableCrop={false}
        uploadPlaceholder={placeholder}
        addHandler={onChange}
        cancelHandler={() => onChange('')}
        className={styles.imageField}
      />
    </div>
  );
}
