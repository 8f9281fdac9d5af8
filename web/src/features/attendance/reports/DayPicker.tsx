// "Day" and "Refresh" above a day's report: never later than today, and clearing it is ignored.
import { KitButton, KitField, KitInput } from '@/ui/kit';
import styles from '../oversight/Oversight.module.css';

export function DayPicker({
  day,
  today,
  onDay,
  onRefresh,
}: {
  day: string;
  today: string;
  onDay: (day: string) => void;
  onRefresh: () => void;
}) {
  return (
    <div className={styles.controls}>
      <KitField label="Day">
        <KitInput
          type="date"
          value={day}
          max={today}
          onChange={(e) => {
            const next = e.target.value;
            if (next) onDay(next > today ? today : next);
          }}
        />
      </KitField>
      <KitButton kind="ghost" onClick={onRefresh}>
        Refresh
      </KitButton>
    </div>
  );
}
