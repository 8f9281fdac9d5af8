// The class tab's search box over its students, with how many of them show.
import { KitInput } from '@/ui/kit';
import { counted } from '@tvh/common/naming/counted';
import styles from './ClassTabSearch.module.css';

export function ClassTabSearch({
  search,
  onSearch,
  shown,
  total,
}: {
  search: string;
  onSearch: (text: string) => void;
  shown: number;
  total: number;
}) {
  return (
    <div className={styles.searchRow}>
      <KitInput
        aria-label="Search students"
        placeholder="Search students…"
        value={search}
        onChange={(e) => onSearch(e.target.value)}
      />
      <span className={styles.count}>
        {shown} of {counted(total, 'student')}
      </span>
    </div>
  );
}
