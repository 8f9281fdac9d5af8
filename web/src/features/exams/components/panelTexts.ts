// The note a failed publishing or release action leaves in its panel.
import { graphQLErrorText } from '@/ui/data/serverErrorText';

export function actionErrorText(err: unknown): string {
  return graphQLErrorText(err) || 'Something went wrong.';
}
