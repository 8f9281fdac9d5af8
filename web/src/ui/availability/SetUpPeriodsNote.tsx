import { useNavigate } from 'react-router-dom';
import { KitButton } from '../kit/KitButton';
import styles from './Availability.module.css';

/** Shown where availability would be set while the school has no periods yet. */
export function SetUpPeriodsNote({ text }: { text: string }) {
  const navigate = useNavigate();
  return (
    <div className={styles.emptyBox}>
      <p className={styles.note}>{text}</p>
      <KitButton kind="ghost" onClick={() => navigate('/admin/timetables')}>
        Set up periods
      </KitButton>
    </div>
  );
}
