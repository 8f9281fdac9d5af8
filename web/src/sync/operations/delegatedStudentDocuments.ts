import { parseWhenUsed } from './parseWhenUsed';
import type {
  ClassSectionOptionsAnswer,
  ClassSectionOptionsVariables,
} from '@/sync/answers.generated';

// The delegated student screens: students read straight from the server, the class list,
// adding and correcting students, and the entrance exam's access codes.
// Here are the ones more than one feature (or a shared screen) sends; each feature keeps its
// own in its api/ folder.

export const CLASS_SECTION_OPTIONS = parseWhenUsed<
  ClassSectionOptionsAnswer,
  ClassSectionOptionsVariables
>(`
  query ClassSectionOptions($input: ClassSectionQueryInput!) {
    classSections(input: $input) { items { id section class { id name status } } }
  }
`);
