import { useState } from 'react';
import { KitModal } from '@/ui/kit';

/** "Delete Report?": asks before a report goes, and stays open while the delete runs. */
export function DeleteReportDialog({
  text = 'The report will be soft-deleted and can be restored later.',
  confirmLabel = 'Confirm Delete',
  onCancel,
  onConfirm,
}: {
  text?: string;
  confirmLabel?: string;
  onCancel: () => void;
  onConfirm: () => Promise<unknown>;
}) {
  const [deleting, setDeleting] = useState(false);
  return (
    <KitModal
      title="Delete Report?"
      onClose={onCancel}
      onSave={() => {
        setDeleting(true);
        void onConfirm().finally(() => setDeleting(false));
      }}
      saving={deleting}
      saveLabel={confirmLabel}
      savingLabel="Deleting…"
    >
      <p>{text}</p>
    </KitModal>
  );
}
