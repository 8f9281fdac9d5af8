// The "Who has seen it" button of an item sent to parents, opening the panel in a dialog. The
// host asks `useParentSignalsAccess` once for its whole list and offers the button only when
// the server enabled it.
import { Eye } from 'lucide-react';
import { useState } from 'react';
import { KitButton } from '../kit/KitButton';
import { KitModal } from '../kit/KitModal';
import { ParentSignalsPanel } from './ParentSignalsPanel';
import type { ParentItemKind } from './signalRows';

export function WhoHasSeenIt({
  kind,
  id,
  onClosed,
}: {
  kind: ParentItemKind;
  id: string;
  /** Told when the panel closes, so a list can read its counts again. */
  onClosed?: () => void;
}) {
  const [open, setOpen] = useState(false);
  const [title, setTitle] = useState('Who has seen it');
  return (
    <>
      <KitButton kind="ghost" onClick={() => setOpen(true)}>
        <Eye size={16} aria-hidden /> Who has seen it
      </KitButton>
      {open ? (
        <KitModal
          title={title}
          onClose={() => {
            setOpen(false);
            onClosed?.();
          }}
        >
          <ParentSignalsPanel kind={kind} id={id} onTitle={setTitle} />
        </KitModal>
      ) : null}
    </>
  );
}
