import { counted } from '@tvh/common/naming/counted';
import { KitButton, readableInk } from '@/ui/kit';
import { staffDisplayName } from '@tvh/common/naming/personName';
import { employmentChip, teachingLoadBand } from '../loadBand';
import { RatingRing } from './RatingRing';
import styles from './StaffCard.module.css';

export type StaffRow = Record<string, unknown> & { id?: unknown };

export function initialsOf(person: StaffRow): string {
  const first = String(person.firstName ?? '')
    .trim()
    .charAt(0);
  const last = String(person.lastName ?? '')
    .trim()
    .charAt(0);
  return `${first}${last}`.toUpperCase() || '?';
}

export function StaffPhoto({ person, large = false }: { person: StaffRow; large?: boolean }) {
  const image = typeof person.image === 'string' && person.image ? person.image : null;
  const cls = `${styles.photo} ${large ? styles.large : ''}`;
  return image ? (
    <img className={cls} src={image} alt="" />
  ) : (
    <span className={cls} aria-hidden="true">
      {initialsOf(person)}
    </span>
  );
}

/** One staff member in the directory grid; teachers also show their rating and load. */
export function StaffCard({
  person,
  teacher,
  onView,
}: {
  person: StaffRow;
  teacher: boolean;
  onView: () => void;
}) {
  const chip = employmentChip(person.employmentType);
  const band = teachingLoadBand(person.teachingLoad);
  const rating = Number(person.studentRatings ?? 0) || 0;
  const subjects = Number(person.noOfSubjects ?? 0) || 0;
  return (
    <article className={styles.card}>
      <div className={styles.top}>
        <StaffPhoto person={person} />
        <div className={styles.who}>
          <h2 className={styles.name}>{staffDisplayName(person)}</h2>
          <span className={styles.email}>{String(person.email ?? '')}</span>
        </div>
      </div>
      <span
        className={styles.chip}
        style={
          { '--chip': chip.color, '--chip-ink': readableInk(chip.color) } as React.CSSProperties
        }
      >
        <span aria-hidden="true">{chip.icon}</span> {chip.label}
      </span>
      {teacher ? (
        <>
          <div className={styles.rating}>
            <RatingRing rating={rating} />
            <div>
              <div className={styles.caption}>Student Ratings</div>
              <div className={styles.value}>{rating} /5 Stars</div>
            </div>
          </div>
          <div className={styles.load} data-band={band.band}>
            <span>Teaching Load</span>
            {band.text ? <span>{band.text}</span> : null}
          </div>
          <span className={styles.caption}>{counted(subjects, 'subject')}</span>
        </>
      ) : null}
      <KitButton kind="ghost" title="View full details" onClick={onView}>
        View
      </KitButton>
    </article>
  );
}
