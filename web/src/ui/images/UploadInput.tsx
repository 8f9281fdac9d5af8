import type { ChangeEvent } from 'react';
import { useAppDispatch } from '../store/hooks';
import { notificationPayload, setNotification } from '../store/notificationSlice';
import { pickedImageProblem } from './imageFile';
import styles from './Upload.module.css';

export interface UploadInputProps {
  id: string;
  value: File | null;
  setValue: (file: File) => void;
  placeholderIfValid: string;
  placeholderIfInvalid: string;
  /** Icon path (SVG path data). */
  path?: string;
  IsTouched?: boolean;
  type?: string;
  className?: string;
  /** The id of the message that describes the picker (why it is refused). */
  describedBy?: string;
}

const PICTURE_ICON =
  'M4 5h16a1 1 0 0 1 1 1v12a1 1 0 0 1-1 1H4a1 1 0 0 1-1-1V6a1 1 0 0 1 1-1zm1 2v9l4-4 3 3 2-2 5 5V7H5zm10 1.5a1.5 1.5 0 1 1 0 3 1.5 1.5 0 0 1 0-3z';

/** The file picker of the image field, with its file check. */
export function UploadInput({
  id,
  value,
  setValue,
  placeholderIfValid,
  placeholderIfInvalid,
  path = PICTURE_ICON,
  IsTouched = false,
  type = 'image',
  className,
  describedBy,
}: UploadInputProps) {
  const dispatch = useAppDispatch();
  const onChange = (e: ChangeEvent<HTMLInputElement>) => {
    const file = e.target.files?.[0] ?? null;
    // Cleared in every case so the same file can be chosen again.
    e.target.value = '';
    const problem = pickedImageProblem(file);
    if (problem) dispatch(setNotification(notificationPayload('error', problem)));
    else setValue(file!);
  };
  const invalid = IsTouched && !value;
  const text = value?.name ?? (invalid ? placeholderIfInvalid : placeholderIfValid);
  return (
    <label
      htmlFor={id}
      className={[styles.picker, invalid ? styles.invalid : '', className]
        .filter(Boolean)
        .join(' ')}
    >
      <svg viewBox="0 0 24 24" aria-hidden="true" className={styles.pickerIcon}>
        <path d={path} />
      </svg>
      <span>{text}</span>
      <input
        id={id}
        type="file"
        accept={type === 'image' ? 'image/png,image/jpeg' : undefined}
        // Out of sight but not out of reach: Tab stops on it and Space or Enter opens the chooser.
        className={styles.hiddenInput}
        aria-invalid={invalid || undefined}
        aria-describedby={describedBy}
        onChange={onChange}
      />
    </label>
  );
}
