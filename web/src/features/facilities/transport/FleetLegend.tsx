// Under a fleet map: what the pins mean, what is left off and why the background may be blank.
import styles from './FleetMap.module.css';
import { notShownText } from './transportRules';

export function FleetLegend({ unplaced, online }: { unplaced: number; online: boolean }) {
  return (
    <p className={styles.legend} aria-label="Map legend">
      <span>
        <span className={styles.legendPin} aria-hidden />
        Parked
      </span>
      <span>
        <span className={`${styles.legendPin} ${styles.legendMoving}`} aria-hidden />
        On a trip
      </span>
      {unplaced > 0 ? <span>{notShownText(unplaced)}</span> : null}
      {!online ? <span>Offline: the map background may not load.</span> : null}
    </p>
  );
}
