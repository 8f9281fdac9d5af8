// The branding form, which the signature card also writes: the signature set-up saves the image
// itself and reports its address, which joins the branding here and in the store's school record.
import { useCallback, useState } from 'react';
import { useAppDispatch, useAppSelector } from '@/ui/store/hooks';
import { setSchool } from '@/ui/store/schoolSlice';
import type { StoredRecord } from '@/ui/store/records';
import { brandingForm } from '../schoolForms';

type Loose = Record<string, unknown>;

export function useBrandingForm(school: StoredRecord) {
  const dispatch = useAppDispatch();
  const current = useAppSelector((s) => s.school.school);
  const [branding, setBranding] = useState(() => brandingForm(school));

  const onSignatureSaved = useCallback(
    (link: string) => {
      setBranding((b) => ({ ...b, signature: link }));
      if (!current.id) return;
      dispatch(
        setSchool({
          id: current.id,
          branding: { ...((current.branding as Loose | undefined) ?? {}), signature: link },
        }),
      );
    },
    [current, dispatch],
  );

  return { branding, setBranding, onSignatureSaved };
}
