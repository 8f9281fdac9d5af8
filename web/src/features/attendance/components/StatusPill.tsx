import { staffStatusLabel, statusTone } from '../staffAttendanceStatus';
import styles from './MyAttendance.module.css';

export function StatusPill({ status, small = false }: { status: unknown; small?: boolean }) {
  return (
    <span
      className={`${styles.pill} ${styles[`tone-${statusTone(status)}`]} ${small ? styles.pillSmall : ''}`}
    >
      {staffStatusLabel(status)}
    </span>
  );
}
