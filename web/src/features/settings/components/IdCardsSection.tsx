// The settings page's ID Cards card: the school's default card, as the card pages draw it.
import { useState } from 'react';
import { useIsOnline } from '@/ui/data/onlineFlag';
import {
  CardSettingsForm,
  sameCardSettings,
  useCardSettings,
  validateCardSettings,
} from '@/ui/idCards';
import { useNotify, useSchoolId } from '@/ui/kit';
import { failureText } from '../hooks/useServerPanel';
import { Note } from './Note';
import { SettingsCard } from './SettingsCard';

export function IdCardsSection() {
  const notify = useNotify();
  const online = useIsOnline();
  const schoolId = useSchoolId('admin');
  const settings = useCardSettings(schoolId, online);
  const [busy, setBusy] = useState(false);
  const problem = validateCardSettings(settings.draft);
  const changed = !sameCardSettings(settings.draft, settings.saved);

  const save = async () => {
    setBusy(true);
    try {
      await settings.saveDraft();
      notify('success', 'ID card settings saved.');
    } catch (err) {
      notify('error', failureText(err, "Couldn't save the settings."));
    } finally {
      setBusy(false);
    }
  };

  return (
    <SettingsCard
      section="idCards"
      title="ID cards"
      hint="The default student ID card. Preview and download cards in Student Management → ID Cards; the size can still be changed there for one download. Needs an internet connection."
      action={{
        label: busy ? 'Saving…' : 'Save ID card settings',
        onClick: () => void save(),
        disabled: !settings.ready || !online || !changed || !!problem || busy,
      }}
    >
      {settings.notes.map((n) => (
        <Note key={n}>{n}</Note>
      ))}
      {settings.ready ? (
        <CardSettingsForm value={settings.draft} onChange={settings.setDraft} disabled={busy} />
      ) : (
        <Note>Loading…</Note>
      )}
    </SettingsCard>
  );
}
