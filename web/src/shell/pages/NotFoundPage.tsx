import { useLocation } from 'react-router-dom';
import { ProblemScreen } from './ProblemScreen';
import styles from './ProblemScreen.module.css';

export function NotFoundPage() {
  const { pathname } = useLocation();
  return (
    <ProblemScreen title="404 - Page Not Found">
      <p>
        No page found at <span className={styles.path}>{pathname}</span>
      </p>
    </ProblemScreen>
  );
}
