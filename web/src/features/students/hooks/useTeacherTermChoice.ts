import { useState } from 'react';
import { useTeacherSchoolTerms } from '@/ui/readOnly/useTeacherSchoolTerms';

/** The term a teacher's tab shows: the current term until the user picks one ("All terms" is null). */
export function useTeacherTermChoice() {
  const { terms, currentTerm } = useTeacherSchoolTerms();
  const [picked, setPicked] = useState<string | null | undefined>(undefined);
  const termId = picked === undefined ? (currentTerm?.id ?? null) : picked;
  return { terms, termId, setTermId: setPicked as (id: string | null) => void };
}
