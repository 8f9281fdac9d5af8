// The settings page's Control Room card: whether the Control Room tracks items, which kinds, and
// how long each waits before it is passed on; with the cover rules below it.
import { useApolloClient } from '@apollo/client';
import { useCallback, useState } from 'react';
import type { UpdateOpsRoomSettingsVariables } from '@/sync/answers.generated';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { mutateOrThrow, queryOrThrow } from '@/ui/data/serverCall';
import { KitButton, useNotify } from '@/ui/kit';
import { OPS_ROOM_SETTINGS, UPDATE_OPS_ROOM_SETTINGS } from '../api/controlRoomDocuments';
import { failureText, useServerPanel } from '../hooks/useServerPanel';
import {
  hasEdits,
  kindHint,
  timesInput,
  timingFields,
  type TimeEdits,
  type TimingKey,
} from '../opsRoomForm';
import { CoverRulesPanel } from './CoverRulesPanel';
import { FormActions, FormGrid, NumberField } from './FormGrid';
import { Note } from './Note';
import { SettingsCard } from './SettingsCard';
import { SwitchRow } from './SwitchRow';
import styles from './PolicyPanels.module.css';

const OFFLINE = 'Control Room settings need an internet connection.';
const SWITCH_HINT =
  'Each kind of item has a deadline. If it passes, the owner is told. After the first wait the next person in line is told, and after the second wait you are.';

function ControlRoomSettingsPanel() {
  const client = useApolloClient();
  const notify = useNotify();
  const load = useCallback(async () => {
    const data = await queryOrThrow(client, OPS_ROOM_SETTINGS);
    return data.opsRoomSettings;
  }, [client]);
  const { state, show } = useServerPanel(load);
  const [edits, setEdits] = useState<TimeEdits>({});
  const [busy, setBusy] = useState(false);

  const save = async (
    variables: UpdateOpsRoomSettingsVariables,
    done: string,
  ): Promise<boolean> => {
    setBusy(true);
    try {
      const data = await mutateOrThrow(client, UPDATE_OPS_ROOM_SETTINGS, variables);
      show(data.updateOpsRoomSettings);
      notify('success', done);
      return true;
    } catch (err) {
      notify('error', failureText(err, "Couldn't save the settings."));
      return false;
    } finally {
      setBusy(false);
    }
  };

  if (state.status === 'loading') return <Note>Loading…</Note>;
  if (state.status === 'failed') return <Note>{state.message}</Note>;
  const settings = state.data;

  const edit = (kind: string, key: TimingKey, value: string) =>
    setEdits((e) => ({ ...e, [kind]: { ...e[kind], [key]: value } }));
  const saveTimes = async () => {
    if (await save({ kinds: timesInput(settings, edits) }, 'Control Room times saved'))
      setEdits({});
  };

  return (
    <div className={styles.stack}>
      <SwitchRow
        label="Show the Control Room on the home page and track items"
        hint={SWITCH_HINT}
        checked={settings.enabled}
        disabled={busy}
        onChange={(enabled) =>
          void save({ enabled }, `Control Room switched ${enabled ? 'on' : 'off'}`)
        }
      />
      {settings.kinds.map((kind) => (
        <div key={kind.kind} className={styles.plain}>
          <SwitchRow
            label={kind.label}
            hint={kindHint(kind)}
            checked={kind.enabled}
            disabled={busy || !settings.enabled}
            onChange={(on) =>
              void save(
                { kinds: [{ kind: kind.kind, enabled: on }] },
                `${kind.label} ${on ? 'on' : 'off'}`,
              )
            }
          />
          {kind.enabled ? (
            <FormGrid>
              {timingFields(kind).map((f) => (
                <NumberField
                  key={f.key}
                  label={f.label}
                  value={edits[kind.kind]?.[f.key] ?? kind[f.key]}
                  min={0}
                  max={kind.maxValue}
                  onChange={(v) => edit(kind.kind, f.key, v)}
                />
              ))}
            </FormGrid>
          ) : null}
        </div>
      ))}
      <FormActions>
        <KitButton kind="ghost" disabled={busy || !hasEdits(edits)} onClick={() => setEdits({})}>
          Undo changes
        </KitButton>
        <KitButton busy={busy} disabled={!hasEdits(edits)} onClick={() => void saveTimes()}>
          Save times
        </KitButton>
      </FormActions>
    </div>
  );
}

export function ControlRoomSection() {
  const online = useIsOnline();
  return (
    <SettingsCard section="controlRoom" title="Control Room">
      {online ? <ControlRoomSettingsPanel /> : <Note>{OFFLINE}</Note>}
      {online ? <CoverRulesPanel /> : null}
    </SettingsCard>
  );
}
