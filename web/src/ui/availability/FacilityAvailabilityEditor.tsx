// When a shared facility may be booked for lessons, edited against the school's periods.
import { useApolloClient } from '@apollo/client';
import { useMemo, useState } from 'react';
import { DB } from '../../db';
import { SET_FACILITY_AVAILABILITY } from '../../sync/operations/timetableDocuments';
import { useIsOnline } from '../data/onlineFlag';
import { KitButton } from '../kit/KitButton';
import { useNotify } from '../kit/useNotify';
import { facilityAvailability } from '@tvh/common/timeWindows/availabilityRecords';
import {
  normaliseWindows,
  type Availability,
  type AvailabilityWindow,
} from '@tvh/common/timeWindows/windows';
import { FACILITY_WORDS, NO_PERIODS_FACILITY, OFFLINE_ENDING } from './availabilityWords';
import { PeriodGrid } from './PeriodGrid';
import { mutateOrThrow } from '../data/serverCall';
import { graphQLErrorText, isConnectionLoss } from '../data/serverErrorText';
import { SetUpPeriodsNote } from './SetUpPeriodsNote';
import { useAvailabilityBasics } from './useAvailabilityBasics';
import { useAvailabilityDraft } from './useAvailabilityDraft';
import { RestrictSwitch } from './RestrictSwitch';
import styles from './Availability.module.css';

type Plain = Record<string, unknown>;

export interface FacilityAvailabilityEditorProps {
  facilityId: string;
  record: Plain | null | undefined;
  onSaved?: () => void;
}

export function FacilityAvailabilityEditor({
  facilityId,
  record,
  onSaved,
}: FacilityAvailabilityEditorProps) {
  const { constraints, loading } = useAvailabilityBasics();
  const saved = useMemo(() => (record ? [facilityAvailability(record)] : []), [record]);
  const { edited, setEdited, changed, reset } = useAvailabilityDraft(saved, facilityId);
  const client = useApolloClient();
  const online = useIsOnline();
  const notify = useNotify();
  const [saving, setSaving] = useState(false);

  if (!record) return <p className={styles.note}>This facility isn&apos;t on this computer yet.</p>;
  if (loading) return <p className={styles.note}>Loading availability…</p>;
  if (constraints.length === 0) return <SetUpPeriodsNote text={NO_PERIODS_FACILITY} />;

  const writeLocal = (a: Availability, queued: boolean) =>
    DB.put(
      'facilities',
      { id: facilityId, lessonRestricted: a.restricted ? 1 : 0, lessonWindows: a.windows } as never,
      { queue: queued },
    );

  const save = async () => {
    setSaving(true);
    const sent = { restricted: edited.restricted, windows: normaliseWindows(edited.windows) };
    try {
      let queued = !online;
      if (online) {
        try {
          const data = await mutateOrThrow(
            client,
            SET_FACILITY_AVAILABILITY,
            { input: { id: facilityId, ...sent } },
            { fetchPolicy: 'no-cache' },
          );
          const back = (data.setFacilityAvailability ?? {}) as Partial<Availability>;
          await writeLocal(
            {
              restricted: typeof back.restricted === 'boolean' ? back.restricted : sent.restricted,
              windows: Array.isArray(back.windows) ? normaliseWindows(back.windows) : sent.windows,
            },
            false,
          );
        } catch (err) {
          if (!isConnectionLoss(err)) {
            notify('error', graphQLErrorText(err) ?? 'Could not save the availability.');
            return;
          }
          queued = true;
        }
      }
      if (queued) await writeLocal(sent, true);
      notify(
        queued ? 'warning' : 'success',
        queued ? `Availability saved${OFFLINE_ENDING}` : 'Availability saved',
      );
      onSaved?.();
    } catch (err) {
      notify('error', graphQLErrorText(err) ?? 'Could not save the availability.');
    } finally {
      setSaving(false);
    }
  };

  return (
    <div className={styles.editor}>
      <RestrictSwitch
        label="Only allow lessons at set times"
        hint={
          edited.restricted
            ? 'Class teachers can pick this facility only for periods inside the open times below.'
            : "Off: class teachers can pick this facility for any period it isn't already booked."
        }
        checked={edited.restricted}
        disabled={saving}
        onChange={(restricted) => setEdited({ ...edited, restricted })}
      />
      {edited.restricted ? (
        <PeriodGrid
          constraints={constraints}
          windows={edited.windows}
          onChange={(windows: AvailabilityWindow[]) => setEdited({ ...edited, windows })}
          disabled={saving}
          words={FACILITY_WORDS}
        />
      ) : null}
      <div className={styles.actions}>
        <KitButton kind="ghost" disabled={saving || !changed} onClick={reset}>
          Reset
        </KitButton>
        <KitButton
          busy={saving}
          disabled={!changed}
          onClick={() => void save()}
          busyLabel="Saving…"
        >
          Save availability
        </KitButton>
      </div>
    </div>
  );
}
