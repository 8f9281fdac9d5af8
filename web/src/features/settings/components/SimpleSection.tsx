import { useState, type ReactNode } from 'react';
import { SettingsCard } from './SettingsCard';

/** An always-editable section whose card action is "Save". */
export function SimpleSection({
  section,
  title,
  hint,
  onSave,
  children,
}: {
  section: string;
  title: string;
  hint?: ReactNode;
  onSave: () => Promise<unknown>;
  children: ReactNode;
}) {
  const [busy, setBusy] = useState(false);
  const save = async () => {
    setBusy(true);
    try {
      await onSave();
    } finally {
      setBusy(false);
    }
  };
  return (
    <SettingsCard
      section={section}
      title={title}
      hint={hint}
      action={{ label: 'Save', onClick: save, disabled: busy }}
    >
      {children}
    </SettingsCard>
  );
}
