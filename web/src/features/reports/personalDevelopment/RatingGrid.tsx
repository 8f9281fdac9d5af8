// The rating tables of the editing pane: five buttons a trait, one button an option of an
// extracurricular activity. A button shows as chosen when every ticked student holds its value.
import {
  EXTRACURRICULAR,
  RATING_GROUPS,
  RATING_LABELS,
  traitLabel,
} from '@tvh/common/reportRatings/ratingTraits';
import { titleCase } from '@tvh/common/naming/textCase';
import { sharedValue, type FieldGroup, type RatedReport } from './ratingState';
import styles from './PersonalDevelopment.module.css';

const SCALE = [1, 2, 3, 4, 5];

interface GridProps {
  ticked: readonly RatedReport[];
  onChoose: (group: FieldGroup, key: string, value: unknown) => void;
  disabled: boolean;
}

function Choice({
  label,
  chosen,
  onClick,
  disabled,
}: {
  label: string;
  chosen: boolean;
  onClick: () => void;
  disabled: boolean;
}) {
  return (
    <button
      type="button"
      className={chosen ? styles.chosen : styles.choice}
      aria-pressed={chosen}
      disabled={disabled}
      onClick={onClick}
    >
      {label}
    </button>
  );
}

export function RatingGrid({ ticked, onChoose, disabled }: GridProps) {
  return (
    <div className={styles.grids}>
      {RATING_GROUPS.map((group) => (
        <table key={group.key} className={styles.grid} aria-label={group.title}>
          <caption>{group.title}</caption>
          <thead>
            <tr>
              <th scope="col">Trait</th>
              {SCALE.map((n) => (
                <th key={n} scope="col">
                  {n}
                  <span className={styles.scaleLabel}>{RATING_LABELS[n]}</span>
                </th>
              ))}
            </tr>
          </thead>
          <tbody>
            {group.traits.map((trait) => {
              const shared = sharedValue(ticked, group.key, trait);
              return (
                <tr key={trait} aria-label={traitLabel(trait)}>
                  <th scope="row">{traitLabel(trait)}</th>
                  {SCALE.map((n) => (
                    <td key={n}>
                      <Choice
                        label={String(n)}
                        chosen={shared === n}
                        disabled={disabled}
                        onClick={() => onChoose(group.key, trait, n)}
                      />
                    </td>
                  ))}
                </tr>
              );
            })}
          </tbody>
        </table>
      ))}
      <table className={styles.grid} aria-label="Extracurricular activities">
        <caption>Extracurricular activities</caption>
        <tbody>
          {EXTRACURRICULAR.map((activity) => {
            const shared = sharedValue(ticked, 'extracurricularActivities', activity.key);
            return (
              <tr key={activity.key} aria-label={activity.title}>
                <th scope="row">{activity.title}</th>
                <td colSpan={5}>
                  <div className={styles.options}>
                    {activity.options.map((option) => (
                      <Choice
                        key={option}
                        label={titleCase(option)}
                        chosen={shared === option}
                        disabled={disabled}
                        onClick={() => onChoose('extracurricularActivities', activity.key, option)}
                      />
                    ))}
                  </div>
                </td>
              </tr>
            );
          })}
        </tbody>
      </table>
    </div>
  );
}
