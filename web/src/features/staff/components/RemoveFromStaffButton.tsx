import { useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { REMOVE_STAFF_MEMBER } from '../api/staffDocuments';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { useServerMutation } from '@/ui/data/useServerMutation';
import { useSyncEngine } from '@/ui/data/engineAccess';
import { confirmAction, KitButton, useNotify } from '@/ui/kit';
import { fullName } from '@tvh/common/naming/personName';

const FOLLOW_STORES = ['teachers', 'non_teaching_staff', 'subject_assignments', 'timetables'];

interface StaffLike {
  id?: unknown;
  isActive?: unknown;
  firstName?: unknown;
  lastName?: unknown;
}

/** Takes a staff member off the staff on the server; this computer follows with its pulls. */
export function RemoveFromStaffButton({ staff }: { staff: StaffLike | null | undefined }) {
  const online = useIsOnline();
  const engine = useSyncEngine();
  const notify = useNotify();
  const navigate = useNavigate();
  const [remove] = useServerMutation(REMOVE_STAFF_MEMBER);
  const [busy, setBusy] = useState(false);
  if (!staff?.id || staff.isActive === false || staff.isActive === 0) return null;
  const name = fullName(staff, 'this person');

  const run = async () => {
    const yes = await confirmAction(
      `Remove ${name} from the staff? They won't be able to sign in, and lose their subjects, class and duties. Lessons they taught are taken off the class timetables and the class teachers are told. Their records are kept.`,
      { confirmLabel: 'Remove from staff' },
    );
    if (!yes) return;
    setBusy(true);
    try {
      await remove({ variables: { id: String(staff.id) } });
      for (const store of FOLLOW_STORES) await engine.syncOne(store).catch(() => undefined);
      notify('success', `${name} was removed from the staff`);
      navigate(-1);
    } catch (err) {
      notify('error', err instanceof Error ? err.message : String(err));
    } finally {
      setBusy(false);
    }
  };

  return (
    <KitButton
      kind="danger"
      busy={busy}
      disabled={!online}
      title={online ? undefined : 'Needs a connection'}
      onClick={() => void run()}
      busyLabel="Removing…"
    >
      Remove from staff
    </KitButton>
  );
}
