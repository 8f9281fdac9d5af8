// Keeps what was learned from a closed record in School Memory, in one click and a form.
import { useState } from 'react';
import { KitButton } from '../kit';
import { MemoryEntryDialog } from './MemoryEntryDialog';
import type { MemoryDefaults, MemoryRef } from './memoryTypes';
import { useMemoryAccess } from './useMemoryAccess';

export interface SaveToMemoryButtonProps {
  about: MemoryRef;
  defaults?: MemoryDefaults;
  caption?: string;
}

export function SaveToMemoryButton({
  about,
  defaults = {},
  caption = 'Save to School Memory',
}: SaveToMemoryButtonProps) {
  const { access } = useMemoryAccess();
  const [open, setOpen] = useState(false);
  const [saved, setSaved] = useState(false);
  if (!access) return null;
  const startWith: MemoryDefaults = {
    kind: 'LESSON_LEARNED',
    visibility: access.isLead ? 'LEADS' : 'ALL_STAFF',
    ...defaults,
  };
  return (
    <>
      <KitButton kind="ghost" disabled={saved} onClick={() => setOpen(true)}>
        {saved ? 'Saved to School Memory' : caption}
      </KitButton>
      {open ? (
        <MemoryEntryDialog
          defaults={startWith}
          about={about}
          isLead={access.isLead}
          onClose={() => setOpen(false)}
          onSaved={() => {
            setOpen(false);
            setSaved(true);
          }}
        />
      ) : null}
    </>
  );
}
