import { HouseTag } from './sportsPieces';
import { MEDAL_EMOJI, formatResultValue, ordinal, type SportsResult } from './sportsModel';
import styles from './sports.module.css';

/** One placed athlete: medal or place, name, house, value and the points won. */
export function ResultLine({ result, unit }: { result: SportsResult; unit: string }) {
  const medal = MEDAL_EMOJI[result.position - 1];
  return (
    <li className={styles.resultLine}>
      <span>{medal ? `${medal} ${ordinal(result.position)}` : ordinal(result.position)}</span>
      <strong>{result.athlete.name}</strong>
      <HouseTag house={result.athlete.house} fallback={result.athlete.guestSchool ?? undefined} />
      <span>{formatResultValue(result.value, unit)}</span>
      {result.pointsEarned > 0 ? <span>+{result.pointsEarned}</span> : null}
    </li>
  );
}
