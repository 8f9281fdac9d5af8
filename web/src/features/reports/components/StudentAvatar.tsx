import { textOf } from '../weekly/weeklyReportRecord';
import styles from './ReportList.module.css';

/** The student's picture, else the capital initials of their names. */
export function StudentAvatar({ student }: { student: Record<string, unknown> }) {
  const image = textOf(student.image);
  if (image && /^(https?:|data:image\/)/.test(image))
    return <img className={styles.avatar} src={image} alt="" />;
  const initials = [student.firstName, student.lastName]
    .map((n) => textOf(n).charAt(0).toUpperCase())
    .join('');
  return (
    <span className={styles.avatar} aria-hidden>
      {initials || '?'}
    </span>
  );
}
