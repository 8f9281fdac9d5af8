// The class section an administrator opened in the class area. The teacher's own class pages
// have none: they always show the teacher's section.
import { createContext, useContext } from 'react';

export interface ClassContextValue {
  classSectionId: string;
  schoolId: string | null;
  studentBasePath: string;
}

export const ClassContext = createContext<ClassContextValue | null>(null);

export function useClassContext(): ClassContextValue | null {
  return useContext(ClassContext);
}
