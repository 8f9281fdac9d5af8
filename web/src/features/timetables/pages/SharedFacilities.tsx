// "Facility Availability": when each shared facility may be booked for lessons.
import { counted } from '@tvh/common/naming/counted';
import { useMemo, useState } from 'react';
import { FacilityAvailabilityEditor } from '@/ui/availability';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { KitPage } from '@/ui/kit';
import { titleCase } from '@tvh/common/naming/textCase';
import { facilityAvailability } from '@tvh/common/timeWindows/availabilityRecords';
import { windowDays } from '@tvh/common/timeWindows/windows';
import styles from '../components/TeacherAvailability.module.css';
import { ScreenLink } from '@/ui/layout/ScreenLink';

type Plain = Record<string, unknown>;

const isTrue = (v: unknown) => v === true || v === 1 || v === '1' || v === 'true';

export function facilitySummary(record: Plain): string {
  const a = facilityAvailability(record);
  if (!a.restricted) return 'Any period';
  const days = windowDays(a.windows).length;
  if (days === 0) return 'Set times only — none open yet';
  return `Set times only — open on ${counted(days, 'day')}`;
}

export function SharedFacilities() {
  const list = useLoadFromDB({ store: 'facilities', pageSize: 500 });
  const read = list.firstReadDone;
  const [open, setOpen] = useState<string | null>(null);
  const facilities = useMemo(
    () =>
      list.items
        .filter((f) => !isTrue(f.deleted) && !isTrue(f._deleted))
        .sort((a, b) => String(a.name ?? '').localeCompare(String(b.name ?? ''))),
    [list.items],
  );
  return (
    <KitPage
      title="Facility Availability"
      hint="Set when each facility can be used for lessons. A facility left on “Any period” can be picked for any period it isn't already booked. Class teachers only see a facility for the periods it is open and free."
    >
      {!read ? (
        <p className={styles.muted}>Loading facilities…</p>
      ) : facilities.length === 0 ? (
        <p className={styles.empty}>
          No facilities yet. Add them under{' '}
          <ScreenLink to="/admin/assets/facilities">Assets → Facilities</ScreenLink>.
        </p>
      ) : (
        <ul className={styles.facilities}>
          {facilities.map((f) => {
            const id = String(f.id);
            const isOpen = open === id;
            return (
              <li key={id} className={styles.facility}>
                <div className={styles.facilityHead}>
                  <strong>{titleCase(f.name)}</strong>
                  {f.location ? (
                    <span className={styles.muted}>{` · ${String(f.location)}`}</span>
                  ) : null}
                  <span className={styles.muted}>{` · ${facilitySummary(f)} · `}</span>
                  <button
                    type="button"
                    className={styles.linkButton}
                    aria-expanded={isOpen}
                    onClick={() => setOpen(isOpen ? null : id)}
                  >
                    {isOpen ? 'Hide' : 'Edit'}
                  </button>
                </div>
                {isOpen ? (
                  <div className={styles.facilityEditor}>
                    <FacilityAvailabilityEditor
                      facilityId={id}
                      record={f}
                      onSaved={() => void list.reload()}
                    />
                  </div>
                ) : null}
              </li>
            );
          })}
        </ul>
      )}
    </KitPage>
  );
}
