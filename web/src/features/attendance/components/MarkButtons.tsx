import { KitButton } from '@/ui/kit';
import { statusWords } from '../staffAttendanceStatus';
import styles from './StaffRegister.module.css';

/** A register row's status buttons, the current status highlighted. */
export function MarkButtons({
  marks,
  current,
  disabled,
  onMark,
}: {
  marks: readonly string[];
  current: string;
  disabled: boolean;
  onMark: (status: string) => void;
}) {
  return (
    <div className={styles.marks}>
      {marks.map((m) => (
        <KitButton
          key={m}
          kind={m === current ? 'primary' : 'ghost'}
          disabled={disabled}
          onClick={() => onMark(m)}
        >
          {statusWords(m)}
        </KitButton>
      ))}
    </div>
  );
}
